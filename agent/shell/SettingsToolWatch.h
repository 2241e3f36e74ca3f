#pragma once
// The settings tool that has the agent's hotkeys released. The release lasts only while that
// tool runs: when its process ends, however it ended (closed, crashed, killed), the agent is told
// at once and takes its hotkeys back.
#include <windows.h>

#include "common/win/UniqueHandle.h"

namespace plk {

// The settings tool's image name: a request to release the hotkeys is taken only from a process
// running it.
constexpr wchar_t kSettingsToolImage[] = L"PlektraPrefs.exe";

class SettingsToolWatch {
 public:
  SettingsToolWatch() = default;
  ~SettingsToolWatch() { Stop(); }
  SettingsToolWatch(const SettingsToolWatch&) = delete;
  SettingsToolWatch& operator=(const SettingsToolWatch&) = delete;

  // Watches the settings tool of process pid; a pid of 0 (a tool that names none) means the one
  // settings tool that runs. False, with nothing watched, when that is not a running settings
  // tool, and an earlier watch is kept. When it ends, message is posted to window (wParam and
  // lParam 0). Replaces an earlier watch.
  bool Start(DWORD pid, HWND window, UINT message);
  void Stop();
  // The process watched, 0 when none.
  DWORD pid() const { return pid_; }
  // Whether a tool is watched and has ended.
  bool Ended() const;

 private:
  static void CALLBACK OnEnded(void* self, BOOLEAN timedOut);

  UniqueHandle process_;
  HANDLE wait_ = nullptr;
  DWORD pid_ = 0;
  HWND window_ = nullptr;
  UINT message_ = 0;
};

}  // namespace plk
