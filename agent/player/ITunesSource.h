#pragma once
#include "agent/player/DispatchObject.h"
#include "agent/player/ITunesObject.h"
#include "agent/player/ITunesPlaylist.h"

namespace plk {

// A source of iTunes (the library).
class ITunesSource : public ITunesObject<ITunesSource> {
 public:
  using ITunesObject::ITunesObject;

  ITunesPlaylistCollection Playlists() const {
    return ITunesPlaylistCollection(object_.GetObject(L"Playlists", ITunesPlaylistCollection::Ids()));
  }
};

}  // namespace plk
