#include "agent/player/PlayerProcessWatch.h"

#include "common/ControlMessages.h"
#include "common/DiagnosticsLog.h"

namespace plk {

void PlayerProcessWatch::Start(HWND playerWindow, HWND tell) {
  Stop();
  DWORD pid = 0;
  if (playerWindow && GetWindowThreadProcessId(playerWindow, &pid) && pid)
    process_.reset(OpenProcess(SYNCHRONIZE, FALSE, pid));
  if (!process_) {
    // Then a crash is noticed only by the next call that finds iTunes gone.
    LogEvent(LogLevel::Warning, "connect", playerWindow ? "player-process-not-watched" : "player-window-not-found", playerWindow ? L"iTunes' process cannot be watched" : L"iTunes' window not found: its process is not watched");
    return;
  }
  HANDLE forWatcher = nullptr;
  if (DuplicateHandle(GetCurrentProcess(), process_.get(), GetCurrentProcess(), &forWatcher, 0, FALSE,
                      DUPLICATE_SAME_ACCESS))
    watcher_.WatchProcess(forWatcher, tell);
}

void PlayerProcessWatch::Stop() {
  // An end already under way may still post its message, which finds the bridge not connected.
  if (process_) watcher_.WatchProcess(nullptr, nullptr);
  process_.reset();
}

bool PlayerProcessWatch::Ended() const {
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0;
}


}  // namespace plk
