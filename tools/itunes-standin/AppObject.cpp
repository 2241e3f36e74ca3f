#include "tools/itunes-standin/AppObject.h"

#include <olectl.h>

#include "tools/itunes-standin/LoggedCall.h"
#include "tools/itunes-standin/StandinServer.h"
#include "tools/itunes-standin/PlaylistObject.h"
#include "tools/itunes-standin/SourceObject.h"
#include "tools/itunes-standin/TrackObject.h"

namespace standin {

namespace {

HRESULT Transport(const wchar_t* member, Events (PlayerModel::*action)()) {
  LoggedCall call(L"call", L"app", member);
  StandinServer& s = StandinServer::Get();
  s.Fire((s.Model().*action)());
  return S_OK;
}

HRESULT Seeking(const wchar_t* member, void (PlayerModel::*action)()) {
  LoggedCall call(L"call", L"app", member);
  (StandinServer::Get().Model().*action)();
  return S_OK;
}

HRESULT Number(const wchar_t* member, int (PlayerModel::*read)() const, LONG* out) {
  LoggedCall call(L"get", L"app", member);
  if (!out) return call.Done(E_POINTER);
  *out = (StandinServer::Get().Model().*read)();
  call.Line().Result(*out);
  return S_OK;
}

}  // namespace

AppObject::AppObject() : events_(new EventConnectionPoint(this)) {}

AppObject::~AppObject() {
  events_->Orphan();
  events_->Release();
}

void* AppObject::QueryOther(REFIID riid) {
  if (IsEqualIID(riid, IID_IConnectionPointContainer)) return static_cast<IConnectionPointContainer*>(this);
  return nullptr;
}

HRESULT AppObject::PlayPause() { return Transport(L"PlayPause", &PlayerModel::PlayPause); }
HRESULT AppObject::Pause() { return Transport(L"Pause", &PlayerModel::Pause); }
HRESULT AppObject::NextTrack() { return Transport(L"NextTrack", &PlayerModel::NextTrack); }
HRESULT AppObject::PreviousTrack() { return Transport(L"PreviousTrack", &PlayerModel::PreviousTrack); }

HRESULT AppObject::Play() { return Transport(L"Play", &PlayerModel::Play); }
HRESULT AppObject::Stop() { return Transport(L"Stop", &PlayerModel::Stop); }
HRESULT AppObject::BackTrack() { return Transport(L"BackTrack", &PlayerModel::BackTrack); }
HRESULT AppObject::FastForward() { return Seeking(L"FastForward", &PlayerModel::FastForward); }
HRESULT AppObject::Rewind() { return Seeking(L"Rewind", &PlayerModel::Rewind); }
HRESULT AppObject::Resume() { return Seeking(L"Resume", &PlayerModel::Resume); }

HRESULT AppObject::UpdateIPod() {
  LoggedCall call(L"call", L"app", L"UpdateIPod");
  return S_OK;  // no iPod is ever attached
}

HRESULT AppObject::Quit() {
  LoggedCall call(L"call", L"app", L"Quit");
  // The caller gets its answer first; the player then says it is quitting and ends.
  PostMessageW(StandinServer::Get().window, WM_STANDIN_QUIT, 0, 0);
  return S_OK;
}

HRESULT AppObject::get_PlayerState(LONG* out) { return Number(L"PlayerState", &PlayerModel::StateValue, out); }

HRESULT AppObject::get_SoundVolume(LONG* out) { return Number(L"SoundVolume", &PlayerModel::Volume, out); }

HRESULT AppObject::put_SoundVolume(LONG volume) {
  LoggedCall call(L"put", L"app", L"SoundVolume");
  call.Line().Arg(volume);
  StandinServer& s = StandinServer::Get();
  s.Fire(s.Model().SetVolume(volume));
  return S_OK;
}

HRESULT AppObject::get_Mute(VARIANT_BOOL* out) {
  LoggedCall call(L"get", L"app", L"Mute");
  if (!out) return call.Done(E_POINTER);
  *out = StandinServer::Get().Model().Mute() ? VARIANT_TRUE : VARIANT_FALSE;
  call.Line().Result(FlagText(*out));
  return S_OK;
}

HRESULT AppObject::put_Mute(VARIANT_BOOL muted) {
  LoggedCall call(L"put", L"app", L"Mute");
  call.Line().Arg(FlagText(muted));
  StandinServer::Get().Model().SetMute(muted != VARIANT_FALSE);
  return S_OK;
}

HRESULT AppObject::get_PlayerPosition(LONG* out) { return Number(L"PlayerPosition", &PlayerModel::Position, out); }

HRESULT AppObject::put_PlayerPosition(LONG seconds) {
  LoggedCall call(L"put", L"app", L"PlayerPosition");
  call.Line().Arg(seconds);
  StandinServer::Get().Model().SetPosition(seconds);
  return S_OK;
}

HRESULT AppObject::get_CurrentTrack(IStandinTrack** out) {
  LoggedCall call(L"get", L"app", L"CurrentTrack");
  if (!out) return call.Done(E_POINTER);
  *out = nullptr;
  const Entry cur = StandinServer::Get().Model().Current();
  return HandObject<TrackObject>(call, cur.Valid(), out, cur);  // nothing playing: "null"
}

HRESULT AppObject::get_CurrentPlaylist(IStandinPlaylist** out) {
  LoggedCall call(L"get", L"app", L"CurrentPlaylist");
  if (!out) return call.Done(E_POINTER);
  *out = nullptr;
  const int p = StandinServer::Get().Model().CurrentPlaylist();
  return HandObject<PlaylistObject>(call, p >= 0, out, p);
}

HRESULT AppObject::get_LibrarySource(IStandinSource** out) {
  LoggedCall call(L"get", L"app", L"LibrarySource");
  if (!out) return call.Done(E_POINTER);
  *out = nullptr;
  if (!StandinServer::Get().Model().Lib().hasSource) return call.Done(E_FAIL);
  *out = new SourceObject();
  call.Line().Result(L"source");
  return S_OK;
}

HRESULT AppObject::EnumConnectionPoints(IEnumConnectionPoints** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

HRESULT AppObject::FindConnectionPoint(REFIID riid, IConnectionPoint** out) {
  LoggedCall call(L"call", L"app", L"FindConnectionPoint");
  if (!out) return call.Done(E_POINTER);
  *out = nullptr;
  if (!IsEqualIID(riid, DIID__IiTunesEvents)) return call.Done(CONNECT_E_NOCONNECTION);
  if (StandinServer::Get().refuseEvents == L"find") return call.Done(E_FAIL);
  events_->AddRef();
  *out = events_;
  call.Line().Result(L"events");
  return S_OK;
}

}  // namespace standin
