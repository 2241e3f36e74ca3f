#include "common/win/HtmlHelpTopic.h"

#include <string>

#include "common/DiagnosticsLog.h"
#include "common/win/SystemError.h"

namespace plk {

namespace {

using HtmlHelpFunction = HWND(WINAPI*)(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data);

constexpr UINT kDisplayTopic = 0x0000;  // HH_DISPLAY_TOPIC
constexpr UINT kCloseAll = 0x0012;      // HH_CLOSE_ALL

// Where the HTML Help ActiveX control is registered, or empty.
std::wstring RegisteredControlPath() {
  wchar_t path[MAX_PATH] = L"";
  DWORD size = sizeof(path);
  const LSTATUS status = RegGetValueW(HKEY_CLASSES_ROOT,
                                      L"CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32",
                                      nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ, nullptr, path, &size);
  if (status != ERROR_SUCCESS) return std::wstring();
  wchar_t expanded[MAX_PATH] = L"";
  const DWORD length = ExpandEnvironmentStringsW(path, expanded, MAX_PATH);
  return (length > 0 && length <= MAX_PATH) ? std::wstring(expanded) : std::wstring(path);
}

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH] = L"";
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

// "<folder of the program>\plektra.chm" when the file is there, else the bare name.
std::wstring HelpFilePath() {
  wchar_t exe[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, exe, MAX_PATH);
  if (length > 0 && length < MAX_PATH) {
    std::wstring path(exe, length);
    const std::wstring::size_type slash = path.find_last_of(L'\\');
    if (slash != std::wstring::npos) {
      path = path.substr(0, slash + 1) + kHelpFile;
      if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return path;
    }
  }
  return kHelpFile;
}

struct HtmlHelpLibrary {
  HMODULE module = nullptr;
  HtmlHelpFunction function = nullptr;

  HtmlHelpLibrary() {
    const std::wstring registered = RegisteredControlPath();
    if (!registered.empty()) module = LoadLibraryW(registered.c_str());
    // Never by bare name, which would also search the program's folder: the system's own copy.
    if (!module) module = LoadLibraryW((SystemFolder() + L"\\hhctrl.ocx").c_str());
    if (module) function = reinterpret_cast<HtmlHelpFunction>(
                    reinterpret_cast<void*>(GetProcAddress(module, "HtmlHelpW")));
    if (!function) SystemError::Last().Log(LogLevel::Warning, "help", "html-help-not-loaded", L"hhctrl.ocx");
  }
  // The control stays loaded until the process ends.
};

HtmlHelpLibrary* loadedLibrary = nullptr;

HtmlHelpLibrary& Library() {
  static HtmlHelpLibrary library;
  loadedLibrary = &library;
  return library;
}

}  // namespace

HWND ShowHelpTopic(const wchar_t* topic) {
  HtmlHelpLibrary& library = Library();
  if (!library.function) return nullptr;
  const std::wstring fullTopic = HelpFilePath() + L"::/" + topic;
  HWND window = library.function(GetDesktopWindow(), fullTopic.c_str(), kDisplayTopic, 0);
  if (!window) LogEvent(LogLevel::Warning, "help", "help-topic-not-shown", FormatText(L"HTML Help did not show %ls", fullTopic.c_str()));
  return window;
}

void CloseHelpWindows() {
  if (loadedLibrary && loadedLibrary->function) loadedLibrary->function(nullptr, nullptr, kCloseAll, 0);
}

}  // namespace plk
