#include "tools/itunes-standin/PlaylistCollectionObject.h"

#include "tools/itunes-standin/LoggedCall.h"
#include "tools/itunes-standin/ObjectEnumerator.h"
#include "tools/itunes-standin/PlaylistObject.h"

namespace standin {

PlaylistCollectionObject::PlaylistCollectionObject() : generation_(StandinServer::Get().Generation()) {}

HRESULT PlaylistCollectionObject::get_Count(LONG* out) {
  LoggedCall call(L"get", L"playlists", L"Count");
  if (HRESULT hr = CheckCall(call, out, generation_); FAILED(hr)) return hr;
  StandinServer& s = StandinServer::Get();
  *out = s.Model().PlaylistCount();
  call.Line().Result(*out);
  return S_OK;
}

HRESULT PlaylistCollectionObject::get_Item(LONG index, IStandinPlaylist** out) {
  LoggedCall call(L"get", L"playlists", L"Item");
  call.Line().Arg(index);
  if (HRESULT hr = CheckCall(call, out, generation_); FAILED(hr)) return hr;
  StandinServer& s = StandinServer::Get();
  const bool there = index >= 1 && index <= s.Model().PlaylistCount();
  return HandObject<PlaylistObject>(call, there, out, static_cast<int>(index) - 1);
}

HRESULT PlaylistCollectionObject::get_ItemByName(BSTR name, IStandinPlaylist** out) {
  LoggedCall call(L"get", L"playlists", L"ItemByName");
  call.Line().Arg(Quoted(name ? OptText(FromBstr(name)) : std::nullopt));
  if (HRESULT hr = CheckCall(call, out, generation_); FAILED(hr)) return hr;
  StandinServer& s = StandinServer::Get();
  const int p = s.Model().FindPlaylist(FromBstr(name));
  return HandObject<PlaylistObject>(call, p >= 0, out, p);
}

HRESULT PlaylistCollectionObject::get__NewEnum(IUnknown** out) {
  LoggedCall call(L"get", L"playlists", L"_NewEnum");
  if (HRESULT hr = CheckCall(call, out, generation_); FAILED(hr)) return hr;
  StandinServer& s = StandinServer::Get();
  std::vector<IDispatch*> items;
  for (int p = 0; p < s.Model().PlaylistCount(); ++p) items.push_back(new PlaylistObject(p));
  *out = new ObjectEnumerator(std::move(items));
  call.Line().Result(L"enum");
  return S_OK;
}

}  // namespace standin
