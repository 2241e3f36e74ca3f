#include "agent/player/ComMessageFilter.h"

#include <utility>

#include "agent/player/OutgoingCall.h"
#include "common/ControlMessages.h"
#include "common/DiagnosticsLog.h"
#include "common/win/PostOrLog.h"
#include "common/win/SystemError.h"

namespace plk {

namespace {

bool g_retriedByCom = false;

}  // namespace

ComMessageFilter::~ComMessageFilter() { Remove(); }

void ComMessageFilter::Install() {
  if (installed_) return;
  if (const HRESULT hr = CoRegisterMessageFilter(this, &previous_); FAILED(hr)) {
    SystemError::HResult(hr).Log(LogLevel::Warning, "com", "message-filter-not-registered", L"CoRegisterMessageFilter");
    return;
  }
  installed_ = true;
  callingThread_ = GetCurrentThreadId();
  stop_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  wake_.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  if (!stop_ || !wake_) return;
  OutgoingCall::SetWatcherWake(wake_.get());
  // A small stack: the watchdog only sleeps and posts.
  thread_.reset(CreateThread(nullptr, 64 * 1024, Watchdog, this, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
}

void ComMessageFilter::Remove() {
  if (thread_) {
    SetEvent(stop_.get());  // an event this object holds: cannot fail
    WaitForSingleObject(thread_.get(), INFINITE);
    thread_.reset();
  }
  OutgoingCall::SetWatcherWake(nullptr);
  wake_.reset();
  nextProcess_.reset();
  stop_.reset();
  if (!installed_) return;
  installed_ = false;
  IMessageFilter* ours = nullptr;
  // Fails only off the apartment's thread, where it was never installed.
  CoRegisterMessageFilter(previous_, &ours);
  previous_ = nullptr;
}

void ComMessageFilter::WatchProcess(HANDLE process, HWND tell) {
  UniqueHandle handed(process);
  if (!thread_) return;  // no watchdog: nothing watches
  AcquireSRWLockExclusive(&watchLock_);
  nextProcess_ = std::move(handed);  // a watch not yet taken up is replaced (and closed)
  tellOnEnd_ = tell;
  watchChanged_ = true;
  ReleaseSRWLockExclusive(&watchLock_);
  SetEvent(wake_.get());  // an event this object holds: cannot fail
}

bool ComMessageFilter::RetriedByCom() { return g_retriedByCom; }
void ComMessageFilter::ResetRetried() { g_retriedByCom = false; }

DWORD WINAPI ComMessageFilter::Watchdog(void* self) {
  auto* filter = static_cast<ComMessageFilter*>(self);
  UniqueHandle process;  // the watched process, owned by this thread
  HWND tell = nullptr;
  for (;;) {
    AcquireSRWLockExclusive(&filter->watchLock_);
    if (std::exchange(filter->watchChanged_, false)) {
      process = std::move(filter->nextProcess_);
      tell = filter->tellOnEnd_;
    }
    ReleaseSRWLockExclusive(&filter->watchLock_);
    const HANDLE handles[3] = {filter->stop_.get(), filter->wake_.get(), process.get()};
    // Nothing under way: no wake-up at all until a call begins, the watch changes or the process
    // ends.
    const bool idle = OutgoingCall::Since() == 0 && OutgoingCall::WatcherMaySleep();
    const DWORD woke = WaitForMultipleObjects(process ? 3 : 2, handles, FALSE, idle ? INFINITE : kWakeMs);
    if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED) return 0;
    if (woke == WAIT_OBJECT_0 + 2) {
      process.reset();
      if (tell) PostOrLog(tell, WM_ITUNESLOST, 0, 0, "connect", "player-loss-not-posted");
      continue;
    }
    const DWORD since = OutgoingCall::Since();
    // A message in the queue is what makes COM's wait ask MessagePending.
    // A nudge: one that is lost is sent again the next period.
    if (since && GetTickCount() - since >= kWakeMs) (void)PostThreadMessageW(filter->callingThread_, WM_NULL, 0, 0);
  }
}

HRESULT ComMessageFilter::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IMessageFilter)) return E_NOINTERFACE;
  *out = static_cast<IMessageFilter*>(this);
  return S_OK;
}

DWORD ComMessageFilter::HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) {
  // iTunes' events always come in; the bridge itself defers those that arrive during its calls.
  return SERVERCALL_ISHANDLED;
}

DWORD ComMessageFilter::RetryRejectedCall(HTASK, DWORD elapsed, DWORD rejectType) {
  g_retriedByCom = true;
  if (elapsed < kRetryBudgetMs) return kRetryDelayMs;
  LogEvent(LogLevel::Warning, "com", "com-call-given-up", FormatText(L"iTunes kept refusing a call (%ls) for %lu ms: given up",
       rejectType == SERVERCALL_RETRYLATER ? L"retry later" : L"rejected", static_cast<unsigned long>(elapsed)));
  return static_cast<DWORD>(-1);
}

DWORD ComMessageFilter::MessagePending(HTASK, DWORD, DWORD) {
  // COM asks during any of the apartment's waits, the prompt's among them, with the time since
  // that wait began: only a call of ours to iTunes is ever cancelled, timed from its own start.
  const DWORD since = OutgoingCall::Since();
  if (!since) return PENDINGMSG_WAITDEFPROCESS;
  const DWORD waited = GetTickCount() - since;
  if (waited < kCallTimeoutMs) return PENDINGMSG_WAITDEFPROCESS;
  // Wine goes on waiting after a cancel and asks again: one entry a call.
  static DWORD loggedCall = 0;
  if (since != loggedCall) {
    loggedCall = since;
    LogEvent(LogLevel::Warning, "com", "com-call-cancelled", FormatText(L"iTunes did not answer a call for %lu ms: cancelled", static_cast<unsigned long>(waited)));
  }
  return PENDINGMSG_CANCELCALL;
}

}  // namespace plk
