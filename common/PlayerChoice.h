#pragma once
// The setting Player: whose track the agent follows and whom its commands reach.
#include <cstdint>

namespace plk {

enum class PlayerChoice : int32_t {
  ITunes = 0,     // iTunes only, as before other players were followed
  Automatic = 1,  // iTunes while it runs, else the media session of Windows
  AnyPlayer = 2,  // only the media session (whichever app is current in it)
};

// A stored value out of range is taken as iTunes: the behaviour of a file that does not say.
inline PlayerChoice PlayerChoiceOf(int32_t stored) {
  return stored == 1 ? PlayerChoice::Automatic : stored == 2 ? PlayerChoice::AnyPlayer : PlayerChoice::ITunes;
}

// Which source a command and the display use now.
enum class ActiveSource { ITunes, MediaSession };

// Automatic follows the session only while iTunes is not attached and a session is there to
// follow, so that without either the agent says "iTunes Not Connected" as it always did.
inline ActiveSource ActiveSourceFor(PlayerChoice choice, bool iTunesAttached, bool sessionPresent) {
  switch (choice) {
    case PlayerChoice::AnyPlayer:
      return ActiveSource::MediaSession;
    case PlayerChoice::Automatic:
      return !iTunesAttached && sessionPresent ? ActiveSource::MediaSession : ActiveSource::ITunes;
    case PlayerChoice::ITunes:
      break;
  }
  return ActiveSource::ITunes;
}

}  // namespace plk
