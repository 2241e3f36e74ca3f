#pragma once
// A playlist of iTunes, and a source's list of playlists.
#include <cstdint>
#include <optional>
#include <string>

#include "agent/player/DispatchObject.h"
#include "agent/player/ITunesObject.h"
#include "agent/player/ITunesTrack.h"

namespace plk {

class ITunesPlaylist : public ITunesObject<ITunesPlaylist> {
 public:
  using ITunesObject::ITunesObject;

  std::optional<bool> Shuffle() const { return object_.GetBool(L"Shuffle"); }
  bool SetShuffle(bool on) const { return object_.Put(L"Shuffle", Variant::Bool(on)); }
  // 0 off, 1 one, 2 all.
  std::optional<int32_t> SongRepeat() const { return object_.GetInt(L"SongRepeat"); }
  bool SetSongRepeat(int32_t mode) const { return object_.Put(L"SongRepeat", Variant::Int(mode)); }
  ITunesTrackCollection Tracks() const {
    return ITunesTrackCollection(object_.GetObject(L"Tracks", ITunesTrackCollection::Ids()));
  }
  bool PlayFirstTrack() const { return object_.Call(L"PlayFirstTrack"); }
};

class ITunesPlaylistCollection : public ITunesObject<ITunesPlaylistCollection> {
 public:
  using ITunesObject::ITunesObject;

  // Empty when no playlist has that name.
  ITunesPlaylist ItemByName(const std::wstring& name) const {
    Variant arg = Variant::Text(name);
    return ITunesPlaylist(object_.GetObject(L"ItemByName", ITunesPlaylist::Ids(), arg.get()));
  }
};

}  // namespace plk
