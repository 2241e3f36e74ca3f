#include "tools/itunes-standin/TrackCollectionObject.h"

#include "tools/itunes-standin/LoggedCall.h"
#include "tools/itunes-standin/ObjectEnumerator.h"
#include "tools/itunes-standin/TrackObject.h"

namespace standin {

TrackCollectionObject::TrackCollectionObject(int playlist)
    : playlist_(playlist), generation_(StandinServer::Get().Generation()) {}

std::wstring TrackCollectionObject::NameOf(int playlist) { return L"tracks:" + std::to_wstring(playlist + 1); }

HRESULT TrackCollectionObject::get_Count(LONG* out) {
  LoggedCall call(L"get", NameOf(playlist_), L"Count");
  if (HRESULT hr = CheckCall(call, out, generation_); FAILED(hr)) return hr;
  StandinServer& s = StandinServer::Get();
  *out = static_cast<LONG>(s.Model().NaturalOrder(playlist_).size());
  call.Line().Result(*out);
  return S_OK;
}

HRESULT TrackCollectionObject::get_Item(LONG index, IStandinTrack** out) {
  LoggedCall call(L"get", NameOf(playlist_), L"Item");
  call.Line().Arg(index);
  if (HRESULT hr = CheckCall(call, out, generation_); FAILED(hr)) return hr;
  StandinServer& s = StandinServer::Get();
  Entry entry;
  const std::vector<int> items = s.Model().NaturalOrder(playlist_);
  if (index >= 1 && index <= static_cast<LONG>(items.size())) entry = Entry{playlist_, items[index - 1]};
  return HandObject<TrackObject>(call, entry.Valid(), out, entry);
}

HRESULT TrackCollectionObject::get_ItemByPlayOrder(LONG index, IStandinTrack** out) {
  LoggedCall call(L"get", NameOf(playlist_), L"ItemByPlayOrder");
  call.Line().Arg(index);
  if (HRESULT hr = CheckCall(call, out, generation_); FAILED(hr)) return hr;
  StandinServer& s = StandinServer::Get();
  const Entry entry = s.Model().ItemByPlayOrder(playlist_, index);
  return HandObject<TrackObject>(call, entry.Valid(), out, entry);
}

HRESULT TrackCollectionObject::get_ItemByName(BSTR name, IStandinTrack** out) {
  LoggedCall call(L"get", NameOf(playlist_), L"ItemByName");
  call.Line().Arg(Quoted(name ? OptText(FromBstr(name)) : std::nullopt));
  if (HRESULT hr = CheckCall(call, out, generation_); FAILED(hr)) return hr;
  StandinServer& s = StandinServer::Get();
  const PlayerModel& m = s.Model();
  std::wstring wanted = FromBstr(name);
  Entry entry;
  const auto& items = m.Playlist(playlist_).tracks;
  for (size_t i = 0; i < items.size() && !entry.Valid(); ++i)
    if (!m.Lib().tracks[items[i]].deleted && m.Lib().tracks[items[i]].name == wanted)
      entry = Entry{playlist_, static_cast<int>(i)};
  return HandObject<TrackObject>(call, entry.Valid(), out, entry);
}

HRESULT TrackCollectionObject::get__NewEnum(IUnknown** out) {
  LoggedCall call(L"get", NameOf(playlist_), L"_NewEnum");
  if (HRESULT hr = CheckCall(call, out, generation_); FAILED(hr)) return hr;
  StandinServer& s = StandinServer::Get();
  std::vector<IDispatch*> items;
  for (int item : s.Model().NaturalOrder(playlist_)) items.push_back(new TrackObject(Entry{playlist_, item}));
  *out = new ObjectEnumerator(std::move(items));
  call.Line().Result(L"enum");
  return S_OK;
}

}  // namespace standin
