#include "tools/itunes-standin/PlaylistCollectionObject.h"

#include "tools/itunes-standin/LoggedCall.h"
#include "tools/itunes-standin/ObjectEnumerator.h"
#include "tools/itunes-standin/PlaylistObject.h"

namespace standin {

namespace {

// Nothing there is a success without an object, as the player answers.
HRESULT HandPlaylist(LoggedCall& call, int playlist, IStandinPlaylist** out) {
  if (playlist < 0) {
    call.Line().Result(L"null");
    return S_OK;
  }
  *out = new PlaylistObject(playlist);
  call.Line().Result(PlaylistObject::NameOf(playlist));
  return S_OK;
}

}  // namespace

PlaylistCollectionObject::PlaylistCollectionObject() : generation_(StandinServer::Get().Generation()) {}

HRESULT PlaylistCollectionObject::get_Count(LONG* out) {
  LoggedCall call(L"get", L"playlists", L"Count");
  if (!out) return call.Done(E_POINTER);
  StandinServer& s = StandinServer::Get();
  if (generation_ != s.Generation()) return call.Done(E_FAIL);
  *out = s.Model().PlaylistCount();
  call.Line().Result(*out);
  return S_OK;
}

HRESULT PlaylistCollectionObject::get_Item(LONG index, IStandinPlaylist** out) {
  LoggedCall call(L"get", L"playlists", L"Item");
  call.Line().Arg(index);
  if (!out) return call.Done(E_POINTER);
  *out = nullptr;
  StandinServer& s = StandinServer::Get();
  if (generation_ != s.Generation()) return call.Done(E_FAIL);
  int p = index >= 1 && index <= s.Model().PlaylistCount() ? static_cast<int>(index) - 1 : -1;
  return HandPlaylist(call, p, out);
}

HRESULT PlaylistCollectionObject::get_ItemByName(BSTR name, IStandinPlaylist** out) {
  LoggedCall call(L"get", L"playlists", L"ItemByName");
  call.Line().Arg(Quoted(name ? OptText(FromBstr(name)) : std::nullopt));
  if (!out) return call.Done(E_POINTER);
  *out = nullptr;
  StandinServer& s = StandinServer::Get();
  if (generation_ != s.Generation()) return call.Done(E_FAIL);
  return HandPlaylist(call, s.Model().FindPlaylist(FromBstr(name)), out);
}

HRESULT PlaylistCollectionObject::get__NewEnum(IUnknown** out) {
  LoggedCall call(L"get", L"playlists", L"_NewEnum");
  if (!out) return call.Done(E_POINTER);
  *out = nullptr;
  StandinServer& s = StandinServer::Get();
  if (generation_ != s.Generation()) return call.Done(E_FAIL);
  std::vector<IDispatch*> items;
  for (int p = 0; p < s.Model().PlaylistCount(); ++p) items.push_back(new PlaylistObject(p));
  *out = new ObjectEnumerator(std::move(items));
  call.Line().Result(L"enum");
  return S_OK;
}

}  // namespace standin
