#include <windows.h>
#include <shlwapi.h>

#include "common/DiagnosticsLog.h"
#include "common/win/RegistryKey.h"
#include "common/win/SystemError.h"
#include "prefs/RunKey.h"

namespace plk {

namespace {

const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kValueName[] = L"Plektra";

// The agent beside the running settings tool; empty when the tool's own name cannot be had.
std::wstring AgentPath() {
  wchar_t path[MAX_PATH + 32] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::wstring();
  PathRemoveFileSpecW(path);  // answers whether there was a name to take off; a module's path has one
  if (!PathAppendW(path, L"PlektraAgent.exe")) return std::wstring();
  return path;
}

}  // namespace

void SyncRunKey(bool start) {
  const RegistryKey key = RegistryKey::Create(HKEY_CURRENT_USER, kRunKey, KEY_ALL_ACCESS);
  LSTATUS status = key.status();
  if (!key) {
    SystemError::Code(static_cast<DWORD>(status)).Log(LogLevel::Warning, "prefs", "run-key-not-opened", kRunKey);
    return;
  }
  if (start) {
    const std::wstring agent = AgentPath();
    if (!agent.empty()) {
      const std::wstring command = RunKeyCommand(agent);
      status = RegSetValueExW(key.get(), kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                              static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
      if (status != ERROR_SUCCESS)
        SystemError::Code(static_cast<DWORD>(status)).Log(LogLevel::Warning, "prefs", "run-key-not-set", kValueName);
    }
  } else {
    status = RegDeleteValueW(key.get(), kValueName);
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
      SystemError::Code(static_cast<DWORD>(status)).Log(LogLevel::Warning, "prefs", "run-key-not-removed", kValueName);
  }
}

}  // namespace plk
