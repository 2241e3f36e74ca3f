#include "tools/itunes-standin/CallFilter.h"

#include <ocidl.h>

#include <string>

#include "tools/itunes-standin/StandinServer.h"
#include "tools/itunes-standin/TypeInfoCache.h"

namespace standin {

namespace {

std::wstring InterfaceName(REFIID iid) {
  if (IsEqualIID(iid, IID_IDispatch)) return L"IDispatch";
  if (IsEqualIID(iid, IID_IUnknown)) return L"IUnknown";
  if (IsEqualIID(iid, IID_IConnectionPoint)) return L"IConnectionPoint";
  if (IsEqualIID(iid, IID_IConnectionPointContainer)) return L"IConnectionPointContainer";
  if (ITypeInfo* ti = TypeInfoFor(iid)) {
    BSTR name = nullptr;
    if (SUCCEEDED(ti->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr)) && name) {
      std::wstring out(name, SysStringLen(name));
      SysFreeString(name);
      return out;
    }
  }
  wchar_t text[40];
  StringFromGUID2(iid, text, 40);
  return text;
}

}  // namespace

HRESULT CallFilter::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IMessageFilter)) return E_NOINTERFACE;
  *out = static_cast<IMessageFilter*>(this);
  return S_OK;
}

DWORD CallFilter::HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO info) {
  StandinServer& s = StandinServer::Get();
  if (!s.Rejecting() && !s.CallsDisabled()) {
    s.rejectUntil = 0;
    return SERVERCALL_ISHANDLED;
  }
  std::wstring line = s.retryLater ? L"retry-later" : L"rejected";
  if (info) line += L' ' + InterfaceName(info->iid) + L" method " + std::to_wstring(info->wMethod);
  s.Log().Add(line);
  return s.retryLater ? SERVERCALL_RETRYLATER : SERVERCALL_REJECTED;
}

DWORD CallFilter::RetryRejectedCall(HTASK, DWORD, DWORD) {
  return static_cast<DWORD>(-1);  // a sink that refuses an event does not get it again
}

// An event to a client that never answers is given up after a while. Windows fails a call to a
// client that has ended; under Wine such a call can wait without end, and the player would then
// answer no one again (asked each time a message arrives, as the playback timer's each second).
DWORD CallFilter::MessagePending(HTASK, DWORD elapsed, DWORD) {
  if (elapsed < kEventGiveUpMs) return PENDINGMSG_WAITDEFPROCESS;
  StandinServer::Get().Log().Add(L"event cancelled after " + std::to_wstring(elapsed) + L" ms");
  return PENDINGMSG_CANCELCALL;
}

}  // namespace standin
