#include "tools/itunes-standin/ArtworkCollectionObject.h"

#include "tools/itunes-standin/ArtworkObject.h"
#include "tools/itunes-standin/LoggedCall.h"
#include "tools/itunes-standin/ObjectEnumerator.h"

namespace standin {

ArtworkCollectionObject::ArtworkCollectionObject(int track)
    : track_(track), generation_(StandinServer::Get().Generation()) {}

std::wstring ArtworkCollectionObject::NameOf(int track) {
  return L"artworks:" + std::to_wstring(track + 1);
}

HRESULT ArtworkCollectionObject::get_Count(LONG* out) {
  LoggedCall call(L"get", NameOf(track_), L"Count");
  if (HRESULT hr = CheckCall(call, out, generation_); FAILED(hr)) return hr;
  StandinServer& s = StandinServer::Get();
  *out = static_cast<LONG>(s.Model().Lib().tracks[track_].artworks.size());
  call.Line().Result(*out);
  return S_OK;
}

HRESULT ArtworkCollectionObject::get_Item(LONG index, IStandinArtwork** out) {
  LoggedCall call(L"get", NameOf(track_), L"Item");
  call.Line().Arg(index);
  if (HRESULT hr = CheckCall(call, out, generation_); FAILED(hr)) return hr;
  StandinServer& s = StandinServer::Get();
  const auto& artworks = s.Model().Lib().tracks[track_].artworks;
  const bool there = index >= 1 && index <= static_cast<LONG>(artworks.size());
  return HandObject<ArtworkObject>(call, there, out, track_, static_cast<int>(index - 1));
}

HRESULT ArtworkCollectionObject::get__NewEnum(IUnknown** out) {
  LoggedCall call(L"get", NameOf(track_), L"_NewEnum");
  if (HRESULT hr = CheckCall(call, out, generation_); FAILED(hr)) return hr;
  StandinServer& s = StandinServer::Get();
  std::vector<IDispatch*> items;
  const auto& artworks = s.Model().Lib().tracks[track_].artworks;
  for (size_t i = 0; i < artworks.size(); ++i) items.push_back(new ArtworkObject(track_, static_cast<int>(i)));
  *out = new ObjectEnumerator(std::move(items));
  call.Line().Result(L"enum");
  return S_OK;
}

}  // namespace standin
