#pragma once
// The number under which a command's hotkey is registered and dispatched; also the command's
// position in the settings tool's list. It equals the command's HotkeyTable slot except for
// ClearSearch and the eleven commands after it in slot order (see CommandTable).
#include <cstdint>

namespace plk {

enum class CommandId : int32_t {
  PlayPause = 0,
  PreviousTrack = 1,
  NextTrack = 2,
  ShowCurrent = 3,
  Quit = 4,
  NextArtist = 5,
  PrevArtist = 6,
  NextAlbum = 7,
  PrevAlbum = 8,
  VolumeUp = 9,
  VolumeDown = 10,
  VolumeMute = 11,
  ToggleShuffle = 12,
  RateZero = 13,
  RateOne = 14,
  RateTwo = 15,
  RateThree = 16,
  RateFour = 17,
  RateFive = 18,
  ShowRate = 19,
  RepeatMode = 20,
  FastForward = 21,
  Rewind = 22,
  ShowHide = 23,
  ClearSearch = 24,
  ShowSettings = 25,
  SleepTimer = 26,
  SetRating = 27,
  RatingInc = 28,
  RatingDec = 29,
  UpdateIPod = 30,
  CopySongInfo = 31,
  Tag = 32,
  QuickPlaylist = 33,
};

constexpr int kCommandCount = 34;

}  // namespace plk
