#pragma once
// What the agent knows of the media session's current app and its track: read on the session's
// own thread, then shown, tooltipped and copied from the same track snapshot as iTunes' track.
#include <cstdint>
#include <optional>
#include <string>

#include "render/TrackSnapshot.h"

namespace plk {

struct SessionTrack {
  std::wstring appId;  // the app's user model id, as the session gives it
  std::optional<std::wstring> title, artist, album, albumArtist;
  int32_t trackNumber = 0;  // 0: not given
  int32_t trackCount = 0;
  int32_t lengthSeconds = 0;
  int32_t positionSeconds = 0;
  bool playing = false;
  std::optional<bool> shuffle;         // absent: the app does not say
  std::optional<int32_t> repeat;       // 0 none, 1 track, 2 list
  bool canShuffle = false, canRepeat = false, canSeek = false;
};

// The snapshot the templates use. The artist falls back to the album's artist; what a session
// cannot give (rating, composer, bit rate, tags) takes the missing-field text, as an unread field
// of iTunes' track does.
TrackSnapshot SnapshotFromSession(const SessionTrack& track, bool showMissingTags);

// Whether two reads show a different track (a new display is due), rather than the same one with
// another position or play state.
bool IsOtherTrack(const SessionTrack& a, const SessionTrack& b);

// Where a track is now, from the session's timeline: its position is the one at its last update
// (apps update it on a seek or a pause, not as the track plays), and a playing track has moved on
// since by the time passed, up to its end. Times in 100 ns ticks of the same clock; an update
// time of 0 (not given) or one still to come leaves the position as given.
int32_t PositionNow(int32_t positionSeconds, int64_t updatedTicks, int64_t nowTicks, bool playing, int32_t lengthSeconds);

// The name the user knows the app by, from its user model id: a packaged app's id
// ("Publisher.App_hash!Entry") gives its package's name after the publisher, a desktop app's
// id (its executable's name) the name without ".exe". Cut to 64 characters.
std::wstring AppDisplayName(const std::wstring& appId);

}  // namespace plk
