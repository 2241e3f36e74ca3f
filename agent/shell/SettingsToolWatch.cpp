#include "agent/shell/SettingsToolWatch.h"

#include <tlhelp32.h>

#include <utility>

#include "common/win/PostOrLog.h"

namespace plk {

namespace {

const wchar_t* BaseName(const wchar_t* path) {
  const wchar_t* base = path;
  for (const wchar_t* p = path; *p; ++p)
    if (*p == L'\\' || *p == L'/') base = p + 1;
  return base;
}

// The process, opened to be waited for, when it runs the settings tool; null otherwise.
HANDLE OpenSettingsTool(DWORD pid) {
  if (pid == 0 || pid == GetCurrentProcessId()) return nullptr;
  UniqueHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  if (!process) return nullptr;
  wchar_t image[MAX_PATH * 2] = L"";
  DWORD length = MAX_PATH * 2;
  if (!QueryFullProcessImageNameW(process.get(), 0, image, &length)) return nullptr;
  if (lstrcmpiW(BaseName(image), kSettingsToolImage) != 0) return nullptr;
  if (WaitForSingleObject(process.get(), 0) != WAIT_TIMEOUT) return nullptr;  // already gone
  return process.release();
}

// A tool that names no process: the settings tool that runs (its mutex lets only one open).
HANDLE OpenRunningSettingsTool(DWORD& pid) {
  UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return nullptr;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
    if (lstrcmpiW(BaseName(entry.szExeFile), kSettingsToolImage) != 0) continue;
    if (HANDLE process = OpenSettingsTool(entry.th32ProcessID)) {
      pid = entry.th32ProcessID;
      return process;
    }
  }
  return nullptr;
}

}  // namespace

bool SettingsToolWatch::Start(DWORD pid, HWND window, UINT message) {
  // A request that is refused leaves the watch of a tool already open as it was.
  UniqueHandle process(pid ? OpenSettingsTool(pid) : OpenRunningSettingsTool(pid));
  if (!process) return false;
  Stop();
  process_ = std::move(process);
  pid_ = pid;
  window_ = window;
  message_ = message;
  // Told by the thread pool when the process ends: the main thread is not kept polling.
  if (!RegisterWaitForSingleObject(&wait_, process_.get(), OnEnded, this, INFINITE,
                                   WT_EXECUTEONLYONCE | WT_EXECUTEINWAITTHREAD)) {
    wait_ = nullptr;
    Stop();
    return false;
  }
  return true;
}

void SettingsToolWatch::Stop() {
  // Waits for a callback under way, so none runs on a watch that is gone.
  if (wait_) UnregisterWaitEx(wait_, INVALID_HANDLE_VALUE);  // our own wait, ended once: nothing to report
  wait_ = nullptr;
  process_.reset();
  pid_ = 0;
}

bool SettingsToolWatch::Ended() const {
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0;
}

void CALLBACK SettingsToolWatch::OnEnded(void* self, BOOLEAN) {
  const auto* watch = static_cast<const SettingsToolWatch*>(self);
  PostOrLog(watch->window_, watch->message_, 0, 0, "prefs", "settings-tool-end-not-posted");
}

}  // namespace plk
