#include "agent/player/DispatchObject.h"

#include <algorithm>
#include <cwchar>

#include "agent/player/ComMessageFilter.h"
#include "agent/player/OutgoingCall.h"
#include "common/DiagnosticsLog.h"
#include "common/win/SystemError.h"
#include "common/win/UniqueHandle.h"

namespace plk {

bool IsPlayerGone(HRESULT hr) {
  switch (hr) {
    case HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE):  // 0x800706BA
    case HRESULT_FROM_WIN32(RPC_S_CALL_FAILED):         // 0x800706BE, in flight
    case HRESULT_FROM_WIN32(RPC_S_CALL_FAILED_DNE):
    case RPC_E_DISCONNECTED:
    case RPC_E_SERVER_DIED:
    case RPC_E_SERVER_DIED_DNE:
    case CO_E_OBJNOTCONNECTED:
      return true;
    default:
      return false;
  }
}

bool DispatchLink::Reachable() const {
  // The signed difference survives the tick counter's wrap: with hungUntil_ at 0x10 and the tick
  // at 0xFFFFFFF0 it is -32, so the back-off still holds.
  return alive_ && (!hungUntil_ || static_cast<LONG>(GetTickCount() - hungUntil_) >= 0);
}

DispatchLink::Slot DispatchLink::Hold(ComPtr<IDispatch> object) {
  Slot slot = std::make_shared<ComPtr<IDispatch>>(std::move(object));
  // Slots whose objects are gone are swept only from 32 entries on, so that short lists are not
  // scanned at each call.
  if (held_.size() >= 32)
    held_.erase(std::remove_if(held_.begin(), held_.end(), [](const auto& w) { return w.expired(); }), held_.end());
  held_.push_back(slot);
  return slot;
}

void DispatchLink::Release(ComPtr<IDispatch>& object) {
  // Kept only while the link is alive; after a cut or the player's end the reference is dropped at
  // once.
  if (refusing_ && alive_) {
    unreleased_.push_back(std::move(object));
    return;
  }
  OutgoingCall call;
  object.reset();
}

void DispatchLink::ReleaseKept() {
  if (unreleased_.empty()) return;
  // Taken out first: a release is a call, during which more may be kept.
  std::vector<ComPtr<IDispatch>> kept = std::move(unreleased_);
  unreleased_.clear();
  OutgoingCall call;
  for (ComPtr<IDispatch>& object : kept) object.reset();
}

void DispatchLink::KeepUntilAnswered(ComPtr<IDispatch> object) {
  // On a link no longer alive nothing is kept, and the reference goes with the parameter.
  if (alive_ && object) unreleased_.push_back(std::move(object));
}

void DispatchLink::MarkAnswered() {
  // Cleared before the kept references go out, so that a Release arriving meanwhile is carried out
  // instead of being queued again.
  refusing_ = false;
  hungUntil_ = 0;
  ReleaseKept();
}

DispatchLink::~DispatchLink() { ReleaseKept(); }

void DispatchLink::Cut() {
  ReleaseKept();
  // Set before the slots are emptied: a call that comes in during the releases already finds the
  // link cut, and Release queues nothing more.
  alive_ = false;
  // Taken out first: a release is a call, during which an event may cut again.
  std::vector<std::weak_ptr<ComPtr<IDispatch>>> held = std::move(held_);
  held_.clear();
  OutgoingCall call;
  for (auto& weak : held)
    if (Slot slot = weak.lock()) slot->reset();
}

void DispatchLink::MarkDead() {
  // The flag makes onDead run at most once. The slots stay filled here; emptying them is left to
  // Cut.
  if (dead_) return;
  dead_ = true;
  alive_ = false;
  if (onDead) onDead();
}

void DispatchLink::MarkHung() {
  const DWORD until = GetTickCount() + kHungBackoffMs;
  // Zero means no back-off, so a sum that wraps to exactly 0 (tick 0xFFFFF830 plus 2000) is stored
  // as 1, a millisecond later.
  hungUntil_ = until ? until : 1;
  refusing_ = true;
}

std::optional<DISPID> DispIdCache::Find(const wchar_t* name) const {
  for (const auto& [known, id] : ids_)
    if (known == name) return id;
  return std::nullopt;
}

void DispIdCache::Add(const wchar_t* name, DISPID id) { ids_.emplace_back(name, id); }

DispatchObject::DispatchObject(ComPtr<IDispatch> object, std::shared_ptr<DispatchLink> link, DispIdCache& cache)
    : link_(std::move(link)), cache_(&cache) {
  // An object that arrives after the cut is not registered, as no later Cut would need to find it;
  // Invoke refuses it anyway.
  if (link_ && link_->alive())
    object_ = link_->Hold(std::move(object));
  else
    object_ = std::make_shared<ComPtr<IDispatch>>(std::move(object));
}

DispatchObject::~DispatchObject() {
  // A count of 1 means this is the last copy, since the link's weak reference does not count. A
  // slot already emptied by Cut needs no release.
  if (object_ && object_.use_count() == 1 && *object_) {
    if (link_) {
      link_->Release(*object_);
    } else {
      OutgoingCall call;
      object_->reset();
    }
  }
}

std::optional<DISPID> DispatchObject::IdOf(const wchar_t* name) const {
  // Only successful lookups are cached; a name that failed is asked for again next time.
  if (std::optional<DISPID> id = cache_->Find(name)) return id;
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  const HRESULT hr = Retrying([&] {
    OutgoingCall call;
    return (*object_)->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  });
  if (FAILED(hr)) {
    SystemError::HResult(hr).Log(LogLevel::Warning, "com", "name-unknown", name);
    Failed(hr);
    return std::nullopt;
  }
  cache_->Add(name, id);
  return id;
}

template <class Attempt>
HRESULT DispatchObject::Retrying(Attempt attempt) const {
  // The flag is shared by all calls, so it is cleared to tell only of this one.
  ComMessageFilter::ResetRetried();
  const DWORD start = GetTickCount();
  HRESULT hr = attempt();
  // A busy iTunes refuses the call. Where COM has already retried it through the message
  // filter, that was the last try; where it has not (Wine), it is tried again here as long.
  while ((hr == RPC_E_CALL_REJECTED || hr == RPC_E_SERVERCALL_RETRYLATER) && !ComMessageFilter::RetriedByCom() &&
         GetTickCount() - start < ComMessageFilter::kRetryBudgetMs) {
    // Nothing signals this event: waiting on it is a pause of 100 ms during which COM can still
    // deliver incoming calls. With the budget of 1000 ms that allows about ten tries when each is
    // refused at once.
    static const UniqueHandle never(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    HANDLE wait = never.get();
    DWORD index = 0;
    {
      OutgoingCall call;  // still inside the call: what COM lets through waits as during it
      // A pause on an event that never comes: its time-out is the expected answer.
      CoWaitForMultipleHandles(0, ComMessageFilter::kRetryDelayMs, 1, &wait, &index);
    }
    // The wait may have let an event cut the link, and the next attempt would then go through an
    // empty pointer.
    if (!link_->alive() || !*object_) return RPC_E_DISCONNECTED;  // let go of meanwhile
    hr = attempt();
  }
  return hr;
}

void DispatchObject::Failed(HRESULT hr) const {
  // Other failures, such as an unknown member, say nothing about the connection and leave the link
  // as it was.
  if (IsPlayerGone(hr))
    link_->MarkDead();
  else if (hr == RPC_E_CALL_CANCELED || hr == RPC_E_CALL_REJECTED || hr == RPC_E_SERVERCALL_RETRYLATER)
    link_->MarkHung();  // the calls that follow would wait or be refused as long: they fail at once
}

HRESULT DispatchObject::InvokeOnce(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result) const {
  EXCEPINFO exception{};
  UINT argError = 0;
  HRESULT hr;
  {
    OutgoingCall call;
    hr = (*object_)->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, params, result, &exception, &argError);
  }
  if (hr == DISP_E_EXCEPTION) {
    // The server may put off filling in the details, so this must run before scode is read. A
    // server that sets only wCode leaves scode at 0, and DISP_E_EXCEPTION stands.
    if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
    if (FAILED(exception.scode)) hr = exception.scode;
    // The caller of Invoke has to free these three strings, so they are taken over even though
    // none is read.
    const Bstr source = Bstr::Adopt(exception.bstrSource);
    const Bstr description = Bstr::Adopt(exception.bstrDescription);
    const Bstr helpFile = Bstr::Adopt(exception.bstrHelpFile);
  }
  return hr;
}

HRESULT DispatchObject::Invoke(const wchar_t* name, WORD kind, VARIANT* arg, VARIANT* result) const {
  if (!object_) return E_POINTER;
  if (!link_ || !link_->alive() || !*object_) return RPC_E_DISCONNECTED;
  if (!link_->Reachable()) return RPC_E_CALL_CANCELED;
  const std::optional<DISPID> id = IdOf(name);
  if (!id) return DISP_E_UNKNOWNNAME;

  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{};
  if (arg) {
    params.rgvarg = arg;
    params.cArgs = 1;
  }
  if (kind == DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  // A property read with an argument (a collection's item) is a method call to some servers.
  const WORD flags = kind == DISPATCH_PROPERTYGET ? WORD(DISPATCH_PROPERTYGET | DISPATCH_METHOD) : kind;
  // The link outlives the call: iTunes may quit inside it, and the bridge let go of this object.
  const std::shared_ptr<DispatchLink> link = link_;
  HRESULT hr = Retrying([&] {
    if (result) VariantClear(result);  // our own VARIANT, valid or empty: clearing cannot fail
    return InvokeOnce(*id, flags, &params, result);
  });
  if (SUCCEEDED(hr)) {
    link->MarkAnswered();
    return hr;
  }
  SystemError::HResult(hr).Log(LogLevel::Warning, "com", "call-failed", name);
  Failed(hr);
  return hr;
}

namespace {

// The value as the wanted type, whatever type the server chose to answer in.
bool Coerce(Variant& value, VARTYPE type) {
  // A server may answer a number as VT_I2, for example, which becomes VT_I4 here. When conversion
  // fails the value is left unchanged.
  if (value.get()->vt == type) return true;
  Variant converted;
  if (FAILED(VariantChangeType(converted.get(), value.get(), 0, type))) return false;
  value = std::move(converted);
  return true;
}

}  // namespace

std::optional<std::wstring> DispatchObject::GetText(const wchar_t* name) const {
  Variant value;
  if (FAILED(Invoke(name, DISPATCH_PROPERTYGET, nullptr, value.put()))) return std::nullopt;
  // Checked before the conversion, which would turn VT_EMPTY into an empty string and hide that
  // there was no value.
  if (value.get()->vt == VT_EMPTY || value.get()->vt == VT_NULL || !Coerce(value, VT_BSTR)) return std::nullopt;
  const BSTR text = value.get()->bstrVal;
  if (!text) return std::nullopt;
  // The stored length is used, so embedded nulls survive and a zero-length string counts as a
  // value.
  return std::wstring(text, SysStringLen(text));
}

std::optional<int32_t> DispatchObject::GetInt(const wchar_t* name) const {
  Variant value;
  if (FAILED(Invoke(name, DISPATCH_PROPERTYGET, nullptr, value.put())) || !Coerce(value, VT_I4))
    return std::nullopt;
  return static_cast<int32_t>(value.get()->lVal);
}

std::optional<bool> DispatchObject::GetBool(const wchar_t* name) const {
  Variant value;
  if (FAILED(Invoke(name, DISPATCH_PROPERTYGET, nullptr, value.put())) || !Coerce(value, VT_BOOL))
    return std::nullopt;
  // VARIANT_TRUE is -1, so the test is against false and takes other nonzero values as true.
  return value.get()->boolVal != VARIANT_FALSE;
}

DispatchObject DispatchObject::GetObject(const wchar_t* name, DispIdCache& cacheOfResult, VARIANT* arg) const {
  Variant value;
  if (FAILED(Invoke(name, DISPATCH_PROPERTYGET, arg, value.put()))) return {};
  ComPtr<IDispatch> object;
  const VARIANT& v = *value.get();
  if (v.vt == VT_DISPATCH)
    object = ComPtr<IDispatch>::Share(v.pdispVal);
  else if (v.vt == VT_UNKNOWN && v.punkVal)
    v.punkVal->QueryInterface(IID_IDispatch, object.put_void());  // an object without IDispatch stays empty below
  if (!object) return {};
  return DispatchObject(std::move(object), link_, cacheOfResult);
}

bool DispatchObject::Call(const wchar_t* name, VARIANT* arg) const {
  Variant ignored;
  return SUCCEEDED(Invoke(name, DISPATCH_METHOD, arg, ignored.put()));
}

// Taken by value so that the argument is writable, as Invoke needs, and lasts through the retries.
bool DispatchObject::Put(const wchar_t* name, Variant value) const {
  return SUCCEEDED(Invoke(name, DISPATCH_PROPERTYPUT, value.get(), nullptr));
}

}  // namespace plk
