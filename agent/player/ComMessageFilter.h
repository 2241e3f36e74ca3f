#pragma once
// The agent's COM message filter, so that a busy or hung iTunes never freezes the agent: a call
// iTunes rejects (it is busy, or shows a modal dialog) is tried again for about a second in all,
// and a call that gets no answer within a few seconds is cancelled. A watchdog thread wakes the
// player thread's COM wait while a call is outstanding, so the filter is asked in time even when no
// other message arrives; while no call is under way it sleeps without a time limit. Only our own
// calls are cancelled, never a wait of the apartment that merely serves iTunes (the prompt's).
// Installed by the bridge for its own thread's apartment.
#include <windows.h>
#include <objidl.h>

#include "common/win/UniqueHandle.h"

namespace plk {

class ComMessageFilter final : public IMessageFilter {
 public:
  static constexpr DWORD kRetryBudgetMs = 1000;  // rejected calls are retried this long in all
  static constexpr DWORD kRetryDelayMs = 100;    // between two tries
  static constexpr DWORD kCallTimeoutMs = 3000;  // an unanswered call is cancelled after this
  static constexpr DWORD kWakeMs = 200;          // how often the watchdog wakes a waiting call

  ComMessageFilter() = default;
  ~ComMessageFilter();
  ComMessageFilter(const ComMessageFilter&) = delete;
  ComMessageFilter& operator=(const ComMessageFilter&) = delete;

  // Registers the filter for the calling thread's apartment and starts the watchdog.
  void Install();
  // Puts the previous filter back and ends the watchdog. Safe to call again.
  void Remove();

  // Has the watchdog also wait for this process to end (it owns the handle from now on; null
  // stops the watch), and then post WM_ITUNESLOST to `tell`. The bridge's watch of iTunes'
  // process: one more handle in a wait that is there anyway, instead of a thread of its own.
  void WatchProcess(HANDLE process, HWND tell);

  // Whether the filter has been asked about a rejected call since the last Reset: COM itself
  // retries through it (Windows); when it never is (Wine), the caller retries.
  static bool RetriedByCom();
  static void ResetRetried();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // owned by the bridge
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD callType, HTASK caller, DWORD tick,
                                             LPINTERFACEINFO info) override;
  DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK callee, DWORD elapsed, DWORD rejectType) override;
  DWORD STDMETHODCALLTYPE MessagePending(HTASK callee, DWORD elapsed, DWORD pendingType) override;

 private:
  static DWORD WINAPI Watchdog(void* self);

  bool installed_ = false;
  IMessageFilter* previous_ = nullptr;
  DWORD callingThread_ = 0;  // the apartment whose calls are watched
  UniqueHandle stop_;
  UniqueHandle wake_;  // signalled by the first call after the watchdog went to sleep, and by a new watch
  UniqueHandle thread_;
  // The process to watch, handed to the watchdog thread, which takes it on its next wake.
  SRWLOCK watchLock_ = SRWLOCK_INIT;
  bool watchChanged_ = false;
  UniqueHandle nextProcess_;
  HWND tellOnEnd_ = nullptr;
};

}  // namespace plk
