/*
 * Opens a help topic through HtmlHelpW, which is looked up at run time. ShowTopic first calls
 * Load, which tries the registered path, then the system folder, and keeps the outcome in state_,
 * so later calls neither load twice nor retry after a failure. TopicPath then joins the program's
 * folder, the help file and the topic into one string.
 */
#include "prefs/HelpViewer.h"

#include <string>

#include "common/DiagnosticsLog.h"

namespace plk {

namespace {

constexpr UINT kDisplayTopic = 0x0000;  // HH_DISPLAY_TOPIC
const wchar_t kControlKey[] = L"CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32";

// Where the HTML Help ActiveX control is registered; empty when it is not.
std::wstring RegisteredViewerPath() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kControlKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::wstring();
  wchar_t value[MAX_PATH] = {};
  DWORD type = 0;
  // One character is held back from the size, so the zeroed buffer still ends in a terminator when
  // the registry data has none.
  DWORD size = sizeof(value) - sizeof(wchar_t);
  const LSTATUS status = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::wstring();
  if (type == REG_SZ) return value;
  wchar_t expanded[MAX_PATH] = {};
  const DWORD length = ExpandEnvironmentStringsW(value, expanded, MAX_PATH);
  // The length counts the terminator; more than MAX_PATH means the buffer was too small.
  return length > 0 && length <= MAX_PATH ? std::wstring(expanded) : std::wstring();
}

// plektra.chm beside the running program, then the topic.
std::wstring TopicPath(const wchar_t* topic) {
  wchar_t exe[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, exe, MAX_PATH);
  // A length of MAX_PATH means a truncated path, which is dropped; the help file name then stands
  // without a folder.
  std::wstring path(exe, length > 0 && length < MAX_PATH ? length : 0);
  path.resize(path.find_last_of(L'\\') == std::wstring::npos ? 0 : path.find_last_of(L'\\') + 1);
  return path + L"plektra.chm::/" + topic;
}

}  // namespace

HelpViewer::~HelpViewer() {
  if (module_) FreeLibrary(module_);
}

bool HelpViewer::Load() {
  if (state_ != State::NotTried) return state_ == State::Loaded;
  // Set before the attempt, so that the early return below leaves the failure final.
  state_ = State::Unavailable;
  const std::wstring registered = RegisteredViewerPath();
  if (!registered.empty()) module_ = LoadLibraryW(registered.c_str());
  // Never by bare name from the program's folder: only the system's own copy.
  if (!module_) module_ = LoadLibraryExW(L"hhctrl.ocx", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module_) htmlHelp_ = reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void (*)()>(GetProcAddress(module_, "HtmlHelpW")));
  if (!htmlHelp_) {
    LogF("prefs", L"HTML Help is not available (error %lu); F1 does nothing", GetLastError());
    return false;
  }
  state_ = State::Loaded;
  return true;
}

void HelpViewer::ShowTopic(const wchar_t* topic) {
  if (!Load()) return;
  const std::wstring path = TopicPath(topic);
  if (!htmlHelp_(GetDesktopWindow(), path.c_str(), kDisplayTopic, 0))
    LogF("prefs", L"HTML Help did not open %ls", path.c_str());
}

}  // namespace plk
