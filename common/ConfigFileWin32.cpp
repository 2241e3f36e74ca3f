// The user's config.xml and the one way a broken file is reported: the "XML Parsing error" box,
// then exit code 255.
#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <functional>
#include <string>
#include <utility>

#include "common/ConfigFile.h"

namespace plk {

namespace {

std::function<void()>& ExitCleanup() {
  static std::function<void()> cleanup;
  return cleanup;
}

[[noreturn]] void FailOnConfig(const std::wstring& path, const ConfigStatus& status) {
  const std::wstring text = ConfigErrorMessage(path, status);
  const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string ansi(size > 0 ? size : 1, '\0');
  if (size > 0) WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &ansi[0], size, nullptr, nullptr);
  MessageBoxA(nullptr, ansi.c_str(), "XML Parsing error", MB_OK | MB_ICONERROR | MB_TOPMOST);
  if (ExitCleanup()) ExitCleanup()();
  ExitProcess(255);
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

void LoadConfig(HotkeyTable* hotkeys, Settings* settings) {
  const std::wstring path = UserConfigPath();
  const ConfigStatus status = LoadConfig(path, hotkeys, settings);
  if (!status.ok()) FailOnConfig(path, status);
}

void ReadVersionInfo(wchar_t raw[kRawVersionCapacity], wchar_t pretty[kPrettyVersionCapacity]) {
  const std::wstring path = UserConfigPath();
  const ConfigStatus status = ReadVersionInfo(path, raw, pretty);
  if (!status.ok()) FailOnConfig(path, status);
}

SaveResult SaveConfig(const HotkeyTable& hotkeys, const Settings& settings,
                      const StartWithWindowsSaved& afterStartWithWindows) {
  const std::wstring path = UserConfigPath();
  const SaveResult result = SaveConfig(path, hotkeys, settings, afterStartWithWindows);
  if (!result.status.ok()) FailOnConfig(path, result.status);
  return result;
}

void SetConfigExitCleanup(std::function<void()> cleanup) { ExitCleanup() = std::move(cleanup); }

}  // namespace plk
