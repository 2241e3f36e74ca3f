#pragma once
// What the player tells its advised clients: the event's DISPID on _IiTunesEvents, with the track
// it is about (for play, stop and track change) or the new volume.
#include <vector>

namespace standin {

enum EventId {
  kDatabaseChanged = 1,
  kPlayerPlay = 2,
  kPlayerStop = 3,
  kPlayingTrackChanged = 4,
  kUserInterfaceEnabled = 5,
  kComCallsDisabled = 6,
  kComCallsEnabled = 7,
  kQuitting = 8,
  kAboutToPromptUserToQuit = 9,
  kSoundVolumeChanged = 10,
};

// A track as it stands in one playlist: playlist index and position in the playlist's own order.
struct Entry {
  int playlist = -1;
  int item = -1;
  bool Valid() const { return playlist >= 0 && item >= 0; }
  bool operator==(const Entry& o) const { return playlist == o.playlist && item == o.item; }
  bool operator!=(const Entry& o) const { return !(*this == o); }
};

struct PlayerEvent {
  PlayerEvent() = default;
  PlayerEvent(int id, Entry track, int volume) : id(id), track(track), volume(volume) {}
  int id = 0;
  Entry track;     // play, stop, track change
  int volume = 0;  // volume change; the reason of 6 (0 other, 1 a dialog, 2 quitting)
  std::vector<int> deleted, changed;  // database change: library track ids
};

using Events = std::vector<PlayerEvent>;

const wchar_t* EventName(int id);

}  // namespace standin
