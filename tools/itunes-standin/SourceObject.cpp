#include "tools/itunes-standin/SourceObject.h"

#include "tools/itunes-standin/LoggedCall.h"
#include "tools/itunes-standin/PlaylistCollectionObject.h"

namespace standin {

SourceObject::SourceObject() : generation_(StandinServer::Get().Generation()) {}

HRESULT SourceObject::get_Name(BSTR* out) {
  LoggedCall call(L"get", L"source", L"Name");
  if (HRESULT hr = CheckCall(call, out, generation_); FAILED(hr)) return hr;
  *out = SysAllocString(L"Library");
  call.Line().Result(L"\"Library\"");
  return S_OK;
}

HRESULT SourceObject::get_Playlists(IStandinPlaylistCollection** out) {
  LoggedCall call(L"get", L"source", L"Playlists");
  if (HRESULT hr = CheckCall(call, out, generation_); FAILED(hr)) return hr;
  *out = new PlaylistCollectionObject();
  call.Line().Result(L"playlists");
  return S_OK;
}

}  // namespace standin
