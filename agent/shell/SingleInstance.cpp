#include "agent/shell/SingleInstance.h"

#include "agent/player/AgentMainWindow.h"
#include "common/ControlMessages.h"
#include "common/win/OtherInstance.h"

namespace plk {

namespace {

// A starting agent makes its window right after taking the mutex.
constexpr DWORD kAgentWindowWaitMs = 2000;
constexpr DWORD kAgentWindowPollMs = 50;

HWND RunningAgentWindow() { return FindWindowExW(nullptr, nullptr, kAgentWindowName, kAgentWindowName); }

}  // namespace

SingleInstance::SingleInstance() : mutex_(CreateMutexW(nullptr, TRUE, L"PlektraMutex")) {
  if (mutex_ && GetLastError() != ERROR_ALREADY_EXISTS) {
    first_ = owned_ = true;
    return;
  }
  // The name is taken: by a running agent (perhaps still starting, or ending behind its error box
  // without a window), by one that died holding it, or by another program (which may even have
  // made something other than a mutex of that name).
  if (AnotherInstanceRuns()) {
    // Woken once its window is there (WakeRunningAgent).
    for (DWORD waited = 0; !RunningAgentWindow() && waited < kAgentWindowWaitMs; waited += kAgentWindowPollMs)
      Sleep(kAgentWindowPollMs);
    return;
  }
  if (mutex_) {
    const DWORD taken = WaitForSingleObject(mutex_.get(), 0);
    if (taken == WAIT_OBJECT_0 || taken == WAIT_ABANDONED) {
      first_ = owned_ = true;
      return;
    }
  }
  first_ = squatted_ = true;
}

SingleInstance::~SingleInstance() { Release(); }

void SingleInstance::Release() {
  if (owned_) ReleaseMutex(mutex_.get());  // ours since the start: nothing to report
  owned_ = false;
}

void WakeRunningAgent() {
  // By class and title: any other window may carry the title (a folder named "Plektra").
  // A second start writes no log (the file is the running agent's): a lost wake leaves that one as it was.
  if (HWND agent = FindAgentMainWindow()) (void)PostMessageW(agent, WM_SECONDINSTANCE, 0, 0);
}

}  // namespace plk
