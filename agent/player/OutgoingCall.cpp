#include "agent/player/OutgoingCall.h"

namespace plk {

namespace {

int g_depth = 0;                 // the bridge's thread only
volatile LONG g_since = 0;       // read by the watchdog and the main thread
volatile LONG g_watcherAsleep = 0;  // the watchdog waits for the next call without a time limit
HANDLE g_wakeWatcher = nullptr;     // auto-reset; owned by the message filter

}  // namespace

OutgoingCall::OutgoingCall() {
  if (g_depth++ == 0) {
    DWORD now = GetTickCount();
    InterlockedExchange(&g_since, static_cast<LONG>(now ? now : 1));
    // Only the first call after a quiet spell wakes it: a burst of calls costs one signal.
    if (InterlockedExchange(&g_watcherAsleep, 0) && g_wakeWatcher) SetEvent(g_wakeWatcher);
  }
}

OutgoingCall::~OutgoingCall() {
  if (--g_depth == 0) InterlockedExchange(&g_since, 0);
}

bool OutgoingCall::Pending() { return g_depth > 0; }

DWORD OutgoingCall::Since() { return static_cast<DWORD>(InterlockedCompareExchange(&g_since, 0, 0)); }

void OutgoingCall::SetWatcherWake(HANDLE event) { g_wakeWatcher = event; }

bool OutgoingCall::WatcherMaySleep() {
  InterlockedExchange(&g_watcherAsleep, 1);
  // A call that began just before the flag was set did not see it: then stay awake.
  if (Since() == 0) return true;
  InterlockedExchange(&g_watcherAsleep, 0);
  return false;
}

}  // namespace plk
