#include "agent/shell/SettingsToolLaunch.h"

#include <string>

#include "common/win/SystemError.h"
#include "common/win/UniqueHandle.h"

namespace plk {

void StartSettingsTool() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    SystemError::Last().Log(LogLevel::Error, "start", "settings-tool-not-started", L"the agent's own path");
    return;
  }
  std::wstring exe(path, length);
  exe.resize(exe.find_last_of(L'\\') + 1);
  exe += L"PlektraPrefs.exe";
  std::wstring commandLine = L"\"" + exe + L"\"";

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                     nullptr, nullptr, &startup, &process)) {
    const UniqueHandle thread(process.hThread);
    const UniqueHandle processHandle(process.hProcess);
    // The user asked for the sheet (a hotkey or the tray menu, both the agent's input), but the
    // tool is a new process: without this Windows may open its sheet behind the active window.
    if (!AllowSetForegroundWindow(process.dwProcessId))
      SystemError::Last().Log(LogLevel::Info, "start", "settings-tool-foreground-not-allowed", L"AllowSetForegroundWindow");
  } else {
    SystemError::Last().Log(LogLevel::Error, "start", "settings-tool-not-started", exe);
  }
}

}  // namespace plk
