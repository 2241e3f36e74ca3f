/*
 * Answers a client's calls on one playlist by passing them to the server's current player model.
 * The object holds just a playlist index and the library generation it was created under, so each
 * getter reads the live value. The methods open a LoggedCall first, refuse a null out pointer
 * where they take one, and check the generation before the index reaches the model.
 */
#include "tools/itunes-standin/PlaylistObject.h"

#include "tools/itunes-standin/LoggedCall.h"
#include "tools/itunes-standin/TrackCollectionObject.h"

namespace standin {

PlaylistObject::PlaylistObject(int playlist)
    : playlist_(playlist), generation_(StandinServer::Get().Generation()) {}

// The index counts from 0 inside and from 1 in the log, so index 0 is named playlist:1.
std::wstring PlaylistObject::NameOf(int playlist) { return L"playlist:" + std::to_wstring(playlist + 1); }

// StandinServer::Load replaces the model and raises the generation, so an object made under
// generation 1 fails once it is 2. Without this test its index would be applied to a different
// library, which may have fewer playlists.
bool PlaylistObject::Alive() const { return generation_ == StandinServer::Get().Generation(); }

HRESULT PlaylistObject::get_Name(BSTR* out) {
  LoggedCall call(L"get", NameOf(playlist_), L"Name");
  if (!out) return call.Done(E_POINTER);
  *out = nullptr;
  if (!Alive()) return call.Done(E_FAIL);
  OptText name = StandinServer::Get().Model().Playlist(playlist_).name;
  *out = NewBstr(name);
  call.Line().Result(Quoted(name));
  return S_OK;
}

HRESULT PlaylistObject::get_Shuffle(VARIANT_BOOL* out) {
  LoggedCall call(L"get", NameOf(playlist_), L"Shuffle");
  if (!out) return call.Done(E_POINTER);
  if (!Alive()) return call.Done(E_FAIL);
  *out = StandinServer::Get().Model().Playlist(playlist_).shuffle ? VARIANT_TRUE : VARIANT_FALSE;
  call.Line().Result(FlagText(*out));
  return S_OK;
}

HRESULT PlaylistObject::put_Shuffle(VARIANT_BOOL on) {
  LoggedCall call(L"put", NameOf(playlist_), L"Shuffle");
  call.Line().Arg(FlagText(on));
  if (!Alive()) return call.Done(E_FAIL);
  // Any nonzero value turns shuffle on, not just VARIANT_TRUE, which is -1.
  StandinServer::Get().Model().SetShuffle(playlist_, on != VARIANT_FALSE);
  return S_OK;
}

HRESULT PlaylistObject::get_SongRepeat(LONG* out) {
  LoggedCall call(L"get", NameOf(playlist_), L"SongRepeat");
  if (!out) return call.Done(E_POINTER);
  if (!Alive()) return call.Done(E_FAIL);
  *out = StandinServer::Get().Model().Playlist(playlist_).repeat;
  call.Line().Result(*out);
  return S_OK;
}

HRESULT PlaylistObject::put_SongRepeat(LONG mode) {
  LoggedCall call(L"put", NameOf(playlist_), L"SongRepeat");
  call.Line().Arg(mode);
  if (!Alive()) return call.Done(E_FAIL);
  // 0, 1 and 2 are accepted; 3 or -1 returns E_INVALIDARG and leaves the stored mode as it was.
  if (mode < 0 || mode > 2) return call.Done(E_INVALIDARG);
  StandinServer::Get().Model().SetRepeat(playlist_, mode);
  return S_OK;
}

HRESULT PlaylistObject::get_Tracks(IStandinTrackCollection** out) {
  LoggedCall call(L"get", NameOf(playlist_), L"Tracks");
  if (!out) return call.Done(E_POINTER);
  *out = nullptr;
  if (!Alive()) return call.Done(E_FAIL);
  *out = new TrackCollectionObject(playlist_);
  call.Line().Result(TrackCollectionObject::NameOf(playlist_));
  return S_OK;
}

HRESULT PlaylistObject::PlayFirstTrack() {
  LoggedCall call(L"call", NameOf(playlist_), L"PlayFirstTrack");
  if (!Alive()) return call.Done(E_FAIL);
  StandinServer& s = StandinServer::Get();
  Events events;
  if (!s.Model().PlayFirstTrack(playlist_, events)) return call.Done(E_FAIL);
  // Fire queues the events and posts a message, so the sinks are called later from the message
  // loop and not inside this client's call.
  s.Fire(events);
  return S_OK;
}

}  // namespace standin
