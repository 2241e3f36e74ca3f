#include "tools/itunes-standin/TrackObject.h"

#include <algorithm>

#include "tools/itunes-standin/ArtworkCollectionObject.h"
#include "tools/itunes-standin/LoggedCall.h"

namespace standin {

TrackObject::TrackObject(Entry entry)
    : entry_(entry), generation_(StandinServer::Get().Generation()), name_(NameOf(entry)) {}

std::wstring TrackObject::NameOf(Entry entry) {
  const TrackInfo& t = StandinServer::Get().Model().TrackOf(entry);
  return L"track:" + std::to_wstring(entry.playlist + 1) + L':' + std::to_wstring(t.id);
}

bool TrackObject::Usable(const wchar_t* member) const {
  StandinServer& s = StandinServer::Get();
  return generation_ == s.Generation() && !Fails(s.Model().TrackOf(entry_).failing, member);
}

HRESULT TrackObject::GetText(const wchar_t* member, OptText TrackInfo::*field, BSTR* out) {
  LoggedCall call(L"get", name_, member);
  if (!out) return call.Done(E_POINTER);
  *out = nullptr;
  if (!Usable(member)) return call.Done(E_FAIL);
  const OptText& value = StandinServer::Get().Model().TrackOf(entry_).*field;
  *out = NewBstr(value);
  if (!value) ReturnsNullText();
  call.Line().Result(Quoted(value));
  return S_OK;
}

HRESULT TrackObject::PutText(const wchar_t* member, OptText TrackInfo::*field, BSTR value) {
  LoggedCall call(L"put", name_, member);
  call.Line().Arg(Quoted(value ? OptText(FromBstr(value)) : std::nullopt));
  if (!Usable(member)) return call.Done(E_FAIL);
  OptText& stored = StandinServer::Get().Model().TrackOf(entry_).*field;
  OptText next = FromBstr(value);
  if (stored != next) {
    stored = next;
    Changed();
  }
  return S_OK;
}

HRESULT TrackObject::GetNumber(const wchar_t* member, int TrackInfo::*field, LONG* out) {
  LoggedCall call(L"get", name_, member);
  if (!out) return call.Done(E_POINTER);
  if (!Usable(member)) return call.Done(E_FAIL);
  *out = StandinServer::Get().Model().TrackOf(entry_).*field;
  call.Line().Result(*out);
  return S_OK;
}

HRESULT TrackObject::put_Rating(LONG v) {
  LoggedCall call(L"put", name_, L"Rating");
  call.Line().Arg(v);
  if (!Usable(L"Rating")) return call.Done(E_FAIL);
  int& rating = StandinServer::Get().Model().TrackOf(entry_).rating;
  int next = std::clamp<int>(v, 0, 100);
  if (rating != next) {
    rating = next;
    Changed();
  }
  return S_OK;
}

void TrackObject::Changed() {
  StandinServer& s = StandinServer::Get();
  PlayerModel& m = s.Model();
  if (m.State() == PlayState::Playing && m.Current().Valid() &&
      m.TrackOf(m.Current()).id == m.TrackOf(entry_).id)
    s.Fire({{kPlayingTrackChanged, m.Current(), 0}});
}

HRESULT TrackObject::get_PlayOrderIndex(LONG* out) {
  LoggedCall call(L"get", name_, L"PlayOrderIndex");
  if (!out) return call.Done(E_POINTER);
  if (!Usable(L"PlayOrderIndex")) return call.Done(E_FAIL);
  *out = StandinServer::Get().Model().PlayOrderIndex(entry_);
  call.Line().Result(*out);
  return S_OK;
}

HRESULT TrackObject::Play() {
  LoggedCall call(L"call", name_, L"Play");
  if (!Usable(L"Play")) return call.Done(E_FAIL);
  StandinServer& s = StandinServer::Get();
  s.Fire(s.Model().PlayEntry(entry_));
  return S_OK;
}

HRESULT TrackObject::get_Artwork(IStandinArtworkCollection** out) {
  LoggedCall call(L"get", name_, L"Artwork");
  if (!out) return call.Done(E_POINTER);
  *out = nullptr;
  if (!Usable(L"Artwork")) return call.Done(E_FAIL);
  int track = StandinServer::Get().Model().TrackOf(entry_).id - 1;
  *out = new ArtworkCollectionObject(track);
  call.Line().Result(ArtworkCollectionObject::NameOf(track));
  return S_OK;
}

}  // namespace standin
