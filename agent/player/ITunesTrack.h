#pragma once
// A track of iTunes, and the track list of a playlist.
#include <cstdint>
#include <optional>
#include <string>

#include "agent/player/DispatchObject.h"
#include "agent/player/ITunesObject.h"
#include "agent/player/ITunesArtwork.h"

namespace plk {

class ITunesTrack : public ITunesObject<ITunesTrack> {
 public:
  using ITunesObject::ITunesObject;

  // Texts are empty when the read failed or iTunes gave a null string.
  std::optional<std::wstring> Name() const { return object_.GetText(L"Name"); }
  std::optional<std::wstring> Artist() const { return object_.GetText(L"Artist"); }
  std::optional<std::wstring> Album() const { return object_.GetText(L"Album"); }
  std::optional<std::wstring> Composer() const { return object_.GetText(L"Composer"); }
  std::optional<std::wstring> Grouping() const { return object_.GetText(L"Grouping"); }
  std::optional<std::wstring> Comment() const { return object_.GetText(L"Comment"); }
  std::optional<int32_t> Rating() const { return object_.GetInt(L"Rating"); }
  std::optional<int32_t> TrackCount() const { return object_.GetInt(L"TrackCount"); }
  std::optional<int32_t> TrackNumber() const { return object_.GetInt(L"TrackNumber"); }
  std::optional<int32_t> Duration() const { return object_.GetInt(L"Duration"); }
  std::optional<int32_t> BitRate() const { return object_.GetInt(L"BitRate"); }
  std::optional<int32_t> PlayOrderIndex() const { return object_.GetInt(L"PlayOrderIndex"); }
  // The same for a track whatever playlist it was reached through.
  std::optional<int32_t> TrackDatabaseID() const { return object_.GetInt(L"TrackDatabaseID"); }

  bool SetRating(int32_t rating) const { return object_.Put(L"Rating", Variant::Int(rating)); }
  bool SetGrouping(const std::wstring& text) const { return object_.Put(L"Grouping", Variant::Text(text)); }
  bool SetComment(const std::wstring& text) const { return object_.Put(L"Comment", Variant::Text(text)); }

  bool Play() const { return object_.Call(L"Play"); }
  ITunesArtworkCollection Artwork() const {
    return ITunesArtworkCollection(object_.GetObject(L"Artwork", ITunesArtworkCollection::Ids()));
  }
};

class ITunesTrackCollection : public ITunesObject<ITunesTrackCollection> {
 public:
  using ITunesObject::ITunesObject;
  std::optional<int32_t> Count() const { return object_.GetInt(L"Count"); }

  // 1-based position in the playlist's play order; empty when there is no track there.
  ITunesTrack ItemByPlayOrder(int32_t index) const {
    Variant arg = Variant::Int(index);
    return ITunesTrack(object_.GetObject(L"ItemByPlayOrder", ITunesTrack::Ids(), arg.get()));
  }
};

}  // namespace plk
