// The user's config.xml and the one way a broken file is reported: the "XML Parsing error" box,
// then exit code 255.
#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <functional>
#include <string>
#include <utility>

#include "common/ConfigFile.h"
#include "common/DiagnosticsLog.h"
#include "common/InstalledConfig.h"

namespace plk {

namespace {

std::function<void()>& ExitCleanup() {
  static std::function<void()> cleanup;
  return cleanup;
}

// How long a start waits for another program (a backup or sync tool, an editor) to let go of
// config.xml before it asks the user.
constexpr ULONGLONG kBusyConfigWaitMs = 10000;

void RunExitCleanup() {
  // Once only: a cleanup that itself meets the broken file ends here without running again.
  if (std::function<void()> cleanup = std::exchange(ExitCleanup(), nullptr)) cleanup();
}

[[noreturn]] void FailOnConfig(const std::wstring& path, const ConfigStatus& status) {
  const std::wstring text = ConfigErrorMessage(path, status);
  LogEvent(LogLevel::Error, "config", "config-error", text);
  RunExitCleanup();
  // Wide, so that a path in any language reads as it is.
  MessageBoxW(nullptr, text.c_str(), L"XML Parsing error", MB_OK | MB_ICONERROR | MB_TOPMOST);
  ExitProcess(255);
}

// A file that is not there (deleted to start afresh, or a new profile) is laid down as an
// installation does and opened again; one that exists is never replaced, so an unreadable file
// still ends in "File not found".
template <typename Open>
ConfigStatus OpenLayingDownMissing(const std::wstring& path, const Open& open) {
  const ConfigStatus status = open();
  if (status.error != ConfigError::FileNotFound || !LayDownConfigFile(path)) return status;
  return open();
}

}  // namespace

std::wstring UserConfigPath() {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathAndSubDirW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                                       SHGFP_TYPE_CURRENT, L"Plektra", path)))
    return std::wstring();
  if (!PathAppendW(path, L"config.xml")) return std::wstring();
  return path;
}

namespace {

// Loading at start, while another program holds the file: each attempt itself waits about a
// second (ReadFileBytes), until the wait's end.
ConfigStatus LoadWaitingWhileBusy(const std::wstring& path, HotkeyTable* hotkeys, Settings* settings) {
  const ULONGLONG deadline = GetTickCount64() + kBusyConfigWaitMs;
  for (bool logged = false;; logged = true) {
    const ConfigStatus status = OpenLayingDownMissing(path, [&] { return LoadConfig(path, hotkeys, settings); });
    if (status.error != ConfigError::FileBusy) {
      if (logged) LogEvent(LogLevel::Info, "config", "config-let-go", FormatText(L"%ls can be read again", path.c_str()));
      return status;
    }
    if (!logged)
      LogEvent(LogLevel::Warning, "config", "config-busy-wait",
               FormatText(L"%ls is held open by another program: waiting up to %u s", path.c_str(),
                          static_cast<unsigned>(kBusyConfigWaitMs / 1000)));
    if (GetTickCount64() >= deadline) return status;
  }
}

// Retry reads the file again; Cancel ends the program as a broken file does (nothing written).
void AskWhileBusy(const std::wstring& path) {
  LogEvent(LogLevel::Warning, "config", "config-busy-asked",
           FormatText(L"%ls is still held open by another program: the user is asked", path.c_str()));
  const int answer = MessageBoxW(nullptr, L"config.xml is in use by another program.", L"Plektra",
                                 MB_RETRYCANCEL | MB_ICONWARNING | MB_TOPMOST | MB_SETFOREGROUND);
  if (answer == IDRETRY) return;
  LogEvent(LogLevel::Error, "config", "config-busy-cancelled",
           FormatText(L"%ls held open by another program: ended by the user", path.c_str()));
  RunExitCleanup();
  ExitProcess(255);
}

}  // namespace

void LoadConfig(HotkeyTable* hotkeys, Settings* settings) {
  const std::wstring path = UserConfigPath();
  ConfigStatus status = LoadWaitingWhileBusy(path, hotkeys, settings);
  while (status.error == ConfigError::FileBusy) {
    AskWhileBusy(path);
    status = OpenLayingDownMissing(path, [&] { return LoadConfig(path, hotkeys, settings); });
  }
  if (!status.ok()) FailOnConfig(path, status);
}

bool LoadConfigUnlessBusy(HotkeyTable* hotkeys, Settings* settings) {
  const std::wstring path = UserConfigPath();
  const ConfigStatus status =
      OpenLayingDownMissing(path, [&] { return LoadConfig(path, hotkeys, settings); });
  if (status.error == ConfigError::FileBusy) {
    LogEvent(LogLevel::Warning, "config", "config-busy",
             FormatText(L"%ls is held open by another program: not read this time", path.c_str()));
    return false;
  }
  if (!status.ok()) FailOnConfig(path, status);
  return true;
}

bool ReadVersionInfo(wchar_t raw[kRawVersionCapacity], wchar_t pretty[kPrettyVersionCapacity]) {
  const std::wstring path = UserConfigPath();
  const ConfigStatus status = OpenLayingDownMissing(path, [&] { return ReadVersionInfo(path, raw, pretty); });
  if (status.error == ConfigError::FileBusy) {
    LogEvent(LogLevel::Warning, "config", "config-busy",
             FormatText(L"%ls is held open by another program: no version read", path.c_str()));
    if (raw) raw[0] = L'\0';
    if (pretty) pretty[0] = L'\0';
    return false;
  }
  if (!status.ok()) FailOnConfig(path, status);
  return true;
}

SaveResult SaveConfig(const HotkeyTable& hotkeys, const Settings& settings,
                      const StartWithWindowsSaved& afterStartWithWindows) {
  const std::wstring path = UserConfigPath();
  SaveResult result = SaveConfig(path, hotkeys, settings, afterStartWithWindows);
  // Gone while the settings tool was open: it holds every value, so the file is laid down again
  // and saved rather than the user's changes lost.
  if (result.status.error == ConfigError::FileNotFound && LayDownConfigFile(path))
    result = SaveConfig(path, hotkeys, settings, afterStartWithWindows);
  // Held by another program: nothing was written, and the caller tells the user, as for a file
  // that could not be replaced.
  if (result.status.error == ConfigError::FileBusy) {
    result.writeError = ERROR_SHARING_VIOLATION;
    return result;
  }
  if (!result.status.ok()) FailOnConfig(path, result.status);
  return result;
}

void SetConfigExitCleanup(std::function<void()> cleanup) { ExitCleanup() = std::move(cleanup); }

}  // namespace plk
