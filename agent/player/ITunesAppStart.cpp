#include "agent/player/ITunesAppStart.h"

#include <windows.h>

#include <string>

#include "agent/player/ITunesAppProgram.h"
#include "agent/player/ITunesIds.h"
#include "common/DiagnosticsLog.h"
#include "common/win/RegistryKey.h"
#include "common/win/SystemError.h"
#include "common/win/UniqueHandle.h"

namespace plk {

namespace {

constexpr wchar_t kAppPathsKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\iTunes.exe";

// The default value of a key, expanded when it is REG_EXPAND_SZ; empty when there is none. The
// 64-bit view first: a 64-bit iTunes registers itself there, and a 32-bit system ignores the flag.
std::wstring DefaultValue(HKEY root, const std::wstring& path) {
  for (REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
    RegistryKey key(root, path.c_str(), KEY_READ | view);
    if (!key.get()) continue;
    wchar_t value[MAX_PATH] = {};
    DWORD size = sizeof(value);
    DWORD type = 0;
    if (RegGetValueW(key.get(), nullptr, nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type, value,
                     &size) != ERROR_SUCCESS)
      continue;
    if (type != REG_EXPAND_SZ) return value;
    wchar_t expanded[MAX_PATH] = {};
    const DWORD length = ExpandEnvironmentStringsW(value, expanded, MAX_PATH);
    if (length == 0 || length > MAX_PATH) continue;
    return expanded;
  }
  return L"";
}

std::wstring GuidText(REFGUID id) {
  wchar_t text[40] = {};
  return StringFromGUID2(id, text, 40) ? std::wstring(text) : std::wstring();
}

// Where iTunes is registered: App Paths (machine, then user), then its COM class's local server.
std::wstring RegisteredProgram() {
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    const std::wstring program = ProgramOfCommand(DefaultValue(root, kAppPathsKey));
    if (!program.empty()) return program;
  }
  const std::wstring server = L"CLSID\\" + GuidText(kCLSID_iTunesApp) + L"\\LocalServer32";
  const std::wstring program = ProgramOfCommand(DefaultValue(HKEY_CLASSES_ROOT, server));
  if (!program.empty()) LogEvent(LogLevel::Info, "connect", "player-found-by-class", program);
  return program;
}

}  // namespace

bool StartITunesProgram() {
  const std::wstring program = RegisteredProgram();
  if (program.empty()) {
    LogEvent(LogLevel::Info, "connect", "player-not-found", L"no App Paths entry and no registered class");
    return false;
  }
  // The path is passed as the program and, quoted, as the command line, so a path with blanks
  // can't be taken for a shorter program.
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                      nullptr, &startup, &process)) {
    SystemError::Last().Log(LogLevel::Warning, "connect", "player-not-started", program);
    return false;
  }
  const UniqueHandle processHandle(process.hProcess);
  const UniqueHandle threadHandle(process.hThread);
  return true;
}

}  // namespace plk
