#include "agent/player/ComMessageFilter.h"

#include "agent/player/OutgoingCall.h"
#include "common/DiagnosticsLog.h"

namespace plk {

namespace {

bool g_retriedByCom = false;

}  // namespace

ComMessageFilter::~ComMessageFilter() { Remove(); }

void ComMessageFilter::Install() {
  if (installed_) return;
  if (FAILED(CoRegisterMessageFilter(this, &previous_))) {
    Log("com", L"the message filter could not be registered");
    return;
  }
  installed_ = true;
  mainThread_ = GetCurrentThreadId();
  stop_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  wake_.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  if (!stop_ || !wake_) return;
  OutgoingCall::SetWatcherWake(wake_.get());
  // A small stack: the watchdog only sleeps and posts.
  thread_.reset(CreateThread(nullptr, 64 * 1024, Watchdog, this, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
}

void ComMessageFilter::Remove() {
  if (thread_) {
    SetEvent(stop_.get());
    WaitForSingleObject(thread_.get(), INFINITE);
    thread_.reset();
  }
  OutgoingCall::SetWatcherWake(nullptr);
  wake_.reset();
  stop_.reset();
  if (!installed_) return;
  installed_ = false;
  IMessageFilter* ours = nullptr;
  CoRegisterMessageFilter(previous_, &ours);
  previous_ = nullptr;
}

bool ComMessageFilter::RetriedByCom() { return g_retriedByCom; }
void ComMessageFilter::ResetRetried() { g_retriedByCom = false; }

DWORD WINAPI ComMessageFilter::Watchdog(void* self) {
  auto* filter = static_cast<ComMessageFilter*>(self);
  const HANDLE stopOrWake[2] = {filter->stop_.get(), filter->wake_.get()};
  for (;;) {
    // Nothing under way: no wake-up at all until a call begins.
    if (OutgoingCall::Since() == 0 && OutgoingCall::WatcherMaySleep()) {
      if (WaitForMultipleObjects(2, stopOrWake, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return 0;
      continue;
    }
    if (WaitForSingleObject(filter->stop_.get(), kWakeMs) != WAIT_TIMEOUT) return 0;
    const DWORD since = OutgoingCall::Since();
    // A message in the queue is what makes COM's wait ask MessagePending.
    if (since && GetTickCount() - since >= kWakeMs) PostThreadMessageW(filter->mainThread_, WM_NULL, 0, 0);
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
  LogF("com", L"iTunes kept refusing a call (%ls) for %lu ms: given up",
       rejectType == SERVERCALL_RETRYLATER ? L"retry later" : L"rejected", static_cast<unsigned long>(elapsed));
  return static_cast<DWORD>(-1);
}

DWORD ComMessageFilter::MessagePending(HTASK, DWORD elapsed, DWORD) {
  if (elapsed < kCallTimeoutMs) return PENDINGMSG_WAITDEFPROCESS;
  // Wine goes on waiting after a cancel and asks again: one entry a call.
  static DWORD loggedCall = 0;
  if (OutgoingCall::Since() != loggedCall) {
    loggedCall = OutgoingCall::Since();
    LogF("com", L"iTunes did not answer a call for %lu ms: cancelled", static_cast<unsigned long>(elapsed));
  }
  return PENDINGMSG_CANCELCALL;
}

}  // namespace plk
