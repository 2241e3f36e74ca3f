#pragma once
#include "agent/player/DispatchObject.h"
#include "agent/player/ITunesPlaylist.h"

namespace plk {

// A source of iTunes (the library).
class ITunesSource {
 public:
  ITunesSource() = default;
  explicit ITunesSource(DispatchObject object) : object_(std::move(object)) {}
  static DispIdCache& Ids() {
    static DispIdCache ids;
    return ids;
  }
  explicit operator bool() const { return static_cast<bool>(object_); }

  ITunesPlaylistCollection Playlists() const {
    return ITunesPlaylistCollection(object_.GetObject(L"Playlists", ITunesPlaylistCollection::Ids()));
  }

 private:
  DispatchObject object_;
};

}  // namespace plk
