#pragma once
// The player's message filter: while the control channel asks for it, and while COM calls are
// disabled (a modal dialog), every incoming call is refused (SERVERCALL_REJECTED, or
// SERVERCALL_RETRYLATER for a caller's filter to retry), as a busy player refuses calls.
// Otherwise calls are handled. An event a client leaves unanswered for kEventGiveUpMs is cancelled.
#include <windows.h>
#include <objidl.h>

namespace standin {

class CallFilter : public IMessageFilter {
 public:
  static constexpr DWORD kEventGiveUpMs = 15000;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // static lifetime
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD callType, HTASK caller, DWORD tick,
                                             LPINTERFACEINFO info) override;
  DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK callee, DWORD elapsed, DWORD rejectType) override;
  DWORD STDMETHODCALLTYPE MessagePending(HTASK callee, DWORD elapsed, DWORD pendingType) override;
};

}  // namespace standin
