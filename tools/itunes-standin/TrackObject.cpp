/*
 * Reads, edits and plays one track for COM clients. The object stores an Entry and a library
 * generation and looks the track up in the model on each call, after Check has confirmed that the
 * entry may be used. Text and number properties share helpers that receive a pointer to the
 * TrackInfo field. Setters store the new value and then call Changed, which queues the events for
 * the sinks.
 */
#include "tools/itunes-standin/TrackObject.h"

#include <algorithm>

#include "tools/itunes-standin/ArtworkCollectionObject.h"
#include "tools/itunes-standin/LoggedCall.h"

namespace standin {

// The entry must be valid in the library loaded now, because NameOf looks it up at once. Keeping
// the name lets a call be logged before Check, even when the library has been replaced and entry_
// can no longer be looked up.
TrackObject::TrackObject(Entry entry)
    : entry_(entry), generation_(StandinServer::Get().Generation()), name_(NameOf(entry)) {}

// The second number is the track's id and not its place in the playlist: playlist index 0 and id
// 42 give track:1:42.
std::wstring TrackObject::NameOf(Entry entry) {
  const TrackInfo& t = StandinServer::Get().Model().TrackOf(entry);
  return L"track:" + std::to_wstring(entry.playlist + 1) + L':' + std::to_wstring(t.id);
}

HRESULT TrackObject::Check(const wchar_t* member) const {
  StandinServer& s = StandinServer::Get();
  // Comes first because entry_ may point at nothing in a newer library. After it, a deleted track
  // gets its own error code, which lets a client tell it from a replaced library.
  if (generation_ != s.Generation()) return E_FAIL;
  const TrackInfo& t = s.Model().TrackOf(entry_);
  if (t.deleted) return kObjectDeleted;
  // Lets a single member of a track fail, so member has to be the name the track's failing setting
  // uses.
  return Fails(t.failing, member) ? E_FAIL : S_OK;
}

HRESULT TrackObject::GetText(const wchar_t* member, OptText TrackInfo::*field, BSTR* out) {
  LoggedCall call(L"get", name_, member);
  if (!out) return call.Done(E_POINTER);
  *out = nullptr;
  if (HRESULT hr = Check(member); FAILED(hr)) return call.Done(hr);
  const OptText& value = StandinServer::Get().Model().TrackOf(entry_).*field;
  *out = NewBstr(value);
  if (!value) ReturnsNullText();
  call.Line().Result(Quoted(value));
  return S_OK;
}

HRESULT TrackObject::PutText(const wchar_t* member, OptText TrackInfo::*field, BSTR value) {
  LoggedCall call(L"put", name_, member);
  call.Line().Arg(Quoted(value ? OptText(FromBstr(value)) : std::nullopt));
  if (HRESULT hr = Check(member); FAILED(hr)) return call.Done(hr);
  OptText& stored = StandinServer::Get().Model().TrackOf(entry_).*field;
  OptText next = FromBstr(value);
  // Writing the text already stored succeeds without an event. next always holds a text, so an
  // empty string written over a null one counts as a change.
  if (stored != next) {
    stored = next;
    Changed();
  }
  return S_OK;
}

HRESULT TrackObject::GetNumber(const wchar_t* member, int TrackInfo::*field, LONG* out) {
  LoggedCall call(L"get", name_, member);
  if (!out) return call.Done(E_POINTER);
  if (HRESULT hr = Check(member); FAILED(hr)) return call.Done(hr);
  *out = StandinServer::Get().Model().TrackOf(entry_).*field;
  call.Line().Result(*out);
  return S_OK;
}

HRESULT TrackObject::put_Rating(LONG v) {
  LoggedCall call(L"put", name_, L"Rating");
  call.Line().Arg(v);
  if (HRESULT hr = Check(L"Rating"); FAILED(hr)) return call.Done(hr);
  int& rating = StandinServer::Get().Model().TrackOf(entry_).rating;
  // Out-of-range ratings are stored as the nearest limit, 120 as 100 and -5 as 0. The comparison
  // follows the clamp, so 120 written over 100 raises no event.
  int next = std::clamp<int>(v, 0, 100);
  if (rating != next) {
    rating = next;
    Changed();
  }
  return S_OK;
}

// Call this after the new value is stored, because Fire also refreshes the now-playing label from
// the model.
void TrackObject::Changed() {
  StandinServer& s = StandinServer::Get();
  PlayerModel& m = s.Model();
  PlayerEvent edited{kDatabaseChanged, {}, 0};
  edited.changed.push_back(m.TrackOf(entry_).id);
  s.Fire({edited});
  // Tracks are compared by id and not by entry, since the same track may be playing from another
  // playlist. This event follows the database one, and a paused track gets only the first.
  if (m.State() == PlayState::Playing && m.Current().Valid() &&
      m.TrackOf(m.Current()).id == m.TrackOf(entry_).id)
    s.Fire({{kPlayingTrackChanged, m.Current(), 0}});
}

HRESULT TrackObject::get_PlayOrderIndex(LONG* out) {
  LoggedCall call(L"get", name_, L"PlayOrderIndex");
  if (!out) return call.Done(E_POINTER);
  if (HRESULT hr = Check(L"PlayOrderIndex"); FAILED(hr)) return call.Done(hr);
  *out = StandinServer::Get().Model().PlayOrderIndex(entry_);
  call.Line().Result(*out);
  return S_OK;
}

HRESULT TrackObject::Play() {
  LoggedCall call(L"call", name_, L"Play");
  if (HRESULT hr = Check(L"Play"); FAILED(hr)) return call.Done(hr);
  StandinServer& s = StandinServer::Get();
  // PlayEntry returns the events that result from starting the track, and Fire queues them for the
  // message loop.
  s.Fire(s.Model().PlayEntry(entry_));
  return S_OK;
}

HRESULT TrackObject::get_Artwork(IStandinArtworkCollection** out) {
  LoggedCall call(L"get", name_, L"Artwork");
  if (!out) return call.Done(E_POINTER);
  *out = nullptr;
  if (HRESULT hr = Check(L"Artwork"); FAILED(hr)) return call.Done(hr);
  // The artwork collection takes a number one below the track's id, so id 5 becomes 4.
  int track = StandinServer::Get().Model().TrackOf(entry_).id - 1;
  *out = new ArtworkCollectionObject(track);
  call.Line().Result(ArtworkCollectionObject::NameOf(track));
  return S_OK;
}

}  // namespace standin
