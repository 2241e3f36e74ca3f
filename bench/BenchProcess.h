#pragma once
// What the benchmarks that run whole programs share: starting a program beside the benchmark,
// waiting on a condition, seeing the player's window renamed, and running the agent with the
// defaults it lays down.
#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

#include "common/win/UniqueHandle.h"

namespace plk {

inline std::wstring BesideThisExe(const wchar_t* name) {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir(path, n);
  return dir.substr(0, dir.find_last_of(L'\\') + 1) + name;
}

// Starts the program beside this exe with the arguments; an empty handle when it cannot start.
inline UniqueHandle StartBeside(const wchar_t* exeName, const wchar_t* arguments = L"") {
  const std::wstring exe = BesideThisExe(exeName);
  std::wstring commandLine = L"\"" + exe + L"\"";
  if (*arguments) commandLine += std::wstring(L" ") + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
    return UniqueHandle();
  CloseHandle(info.hThread);
  return UniqueHandle(info.hProcess);
}

// Polls until the condition holds (true) or the time is up (false).
template <class Condition>
bool WaitFor(Condition condition, DWORD timeoutMs, DWORD pollMs = 50) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(pollMs);
  }
}

// Closes the program's window and waits for it to end; ends it when it does not.
inline void CloseAndWait(HANDLE process, HWND window) {
  PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process, 15000) != WAIT_OBJECT_0) TerminateProcess(process, 1);
}

// Whether a client has given the player's window a name of its own (a track's).
inline bool PlayerWindowRenamed() {
  const HWND player = FindWindowW(L"iTunes", nullptr);
  wchar_t title[64] = {};
  return player && GetWindowTextW(player, title, 64) > 0 && lstrcmpW(title, L"iTunes") != 0;
}

// The stand-in players' windows, and whether each answers a message within a second: what a
// benchmark that ran out of time reports of the player it waited on.
inline std::string DescribePlayerWindows() {
  std::string text;
  int count = 0;
  for (HWND window = FindWindowW(L"iTunes", nullptr); window && count < 4;
       window = FindWindowExW(nullptr, window, L"iTunes", nullptr), ++count) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    DWORD_PTR result = 0;
    const bool answers = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result) != 0;
    char line[96];
    std::snprintf(line, sizeof line, "%sprocess %lu %s", count ? "; " : "", process, answers ? "answers" : "does not answer");
    text += line;
  }
  return count ? "the player's window: " + text : "no player's window";
}

// Puts the agent's config.xml aside for its lifetime, so the agent starts with the defaults it
// lays down, and puts it back after.
class DefaultAgentSettings {
 public:
  DefaultAgentSettings() {
    wchar_t appData[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    config_ = std::wstring(appData) + L"\\Plektra\\config.xml";
    saved_ = config_ + L".bench-saved";
    hadConfig_ = MoveFileExW(config_.c_str(), saved_.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
  }
  ~DefaultAgentSettings() {
    DeleteFileW(config_.c_str());
    if (hadConfig_) MoveFileExW(saved_.c_str(), config_.c_str(), MOVEFILE_REPLACE_EXISTING);
  }
  DefaultAgentSettings(const DefaultAgentSettings&) = delete;
  DefaultAgentSettings& operator=(const DefaultAgentSettings&) = delete;

 private:
  std::wstring config_, saved_;
  bool hadConfig_ = false;
};

}  // namespace plk
