#include "tools/itunes-standin/EventConnectionPoint.h"

#include <olectl.h>

#include "generated/iTunesStandin.h"
#include "tools/itunes-standin/LoggedCall.h"
#include "tools/itunes-standin/StandinServer.h"
#include "tools/itunes-standin/TrackObject.h"

namespace standin {

namespace {

VARIANT ObjectIds(const std::vector<int>& tracks) {
  VARIANT v;
  VariantInit(&v);
  SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(tracks.size()), 0}, {4, 0}};
  SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 2, bounds);
  if (!array) return v;
  for (size_t row = 0; row < tracks.size(); ++row) {
    const LONG ids[4] = {1, 1, tracks[row], tracks[row]};
    for (LONG col = 0; col < 4; ++col) {
      LONG at[2] = {static_cast<LONG>(row), col};
      VARIANT id;
      VariantInit(&id);
      id.vt = VT_I4;
      id.lVal = ids[col];
      SafeArrayPutElement(array, at, &id);
    }
  }
  v.vt = VT_ARRAY | VT_VARIANT;
  v.parray = array;
  return v;
}

}  // namespace

EventConnectionPoint::EventConnectionPoint(IConnectionPointContainer* container) : container_(container) {}

HRESULT EventConnectionPoint::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IConnectionPoint)) return E_NOINTERFACE;
  *out = static_cast<IConnectionPoint*>(this);
  AddRef();
  return S_OK;
}

ULONG EventConnectionPoint::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

ULONG EventConnectionPoint::Release() {
  LONG n = InterlockedDecrement(&refs_);
  if (n == 0) delete this;
  return static_cast<ULONG>(n);
}

HRESULT EventConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = DIID__IiTunesEvents;
  return S_OK;
}

HRESULT EventConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** out) {
  if (!out) return E_POINTER;
  *out = container_;
  if (!container_) return E_UNEXPECTED;
  container_->AddRef();
  return S_OK;
}

HRESULT EventConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  LoggedCall call(L"call", L"events", L"Advise");
  if (!sink || !cookie) return call.Done(E_POINTER);
  *cookie = 0;
  Microsoft::WRL::ComPtr<IDispatch> dispatch;
  if (FAILED(sink->QueryInterface(DIID__IiTunesEvents, reinterpret_cast<void**>(dispatch.GetAddressOf()))))
    return call.Done(CONNECT_E_CANNOTCONNECT);
  if (StandinServer::Get().refuseEvents == L"advise") return call.Done(CONNECT_E_ADVISELIMIT);
  *cookie = nextCookie_++;
  sinks_.push_back({*cookie, dispatch});
  call.Line().Result(static_cast<long>(*cookie));
  return S_OK;
}

HRESULT EventConnectionPoint::Unadvise(DWORD cookie) {
  LoggedCall call(L"call", L"events", L"Unadvise");
  call.Line().Arg(static_cast<long>(cookie));
  for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
    if (it->cookie == cookie) {
      sinks_.erase(it);  // the sink is released here, which may call its owner
      return S_OK;
    }
  }
  return call.Done(CONNECT_E_NOCONNECTION);
}

HRESULT EventConnectionPoint::EnumConnections(IEnumConnections** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

void EventConnectionPoint::Call(const PlayerEvent& event) {
  // A sink may unadvise (or another may advise) while it is being called: call those advised
  // when the event happened, holding each for the call.
  std::vector<Sink> now = sinks_;
  StandinServer::Get().Log().Add(L"event " + std::to_wstring(event.id) + L' ' + EventName(event.id) +
                                 L" sinks=" + std::to_wstring(now.size()));
  if (now.empty()) return;

  VARIANT args[2];
  VariantInit(&args[0]);
  VariantInit(&args[1]);
  UINT count = 0;
  switch (event.id) {
    case kPlayerPlay:
    case kPlayerStop:
    case kPlayingTrackChanged:
      if (event.track.Valid()) {
        args[0].vt = VT_DISPATCH;
        args[0].pdispVal = new TrackObject(event.track);
      }
      count = 1;
      break;
    case kSoundVolumeChanged:
    case kComCallsDisabled:
      args[0].vt = VT_I4;
      args[0].lVal = event.volume;
      count = 1;
      break;
    case kDatabaseChanged:
      // deletedObjectIDs and changedObjectIDs, each an array of (source, playlist, track,
      // database) ids a row; arguments arrive last first.
      args[1] = ObjectIds(event.deleted);
      args[0] = ObjectIds(event.changed);
      count = 2;
      break;
    default:
      break;
  }
  DISPPARAMS params = {count ? args : nullptr, nullptr, count, 0};
  for (auto& sink : now)
    sink.dispatch->Invoke(event.id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                          nullptr, nullptr);
  VariantClear(&args[0]);
  VariantClear(&args[1]);
}

}  // namespace standin
