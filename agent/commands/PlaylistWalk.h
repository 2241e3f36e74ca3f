#pragma once
// Moving through a playlist's play order by blocks: a block is a run of consecutive tracks with
// the same artist (or album). A track without one counts as "(None)", so it joins a block of
// tracks whose text really is "(None)". Values compare unit by unit, case included.
#include <functional>
#include <optional>
#include <string>

namespace plk {

enum class WalkDirection { Next, Previous };

// What the walk knows of the track at a play-order index: nothing there (the index is past an
// end of the playlist), or the track's text, itself empty when the track has none.
struct WalkTrack {
  bool exists = false;
  std::optional<std::wstring> value;
};
using WalkLookup = std::function<WalkTrack(int index)>;

// The value a track's text stands for in the walk.
std::wstring WalkValue(const std::optional<std::wstring>& text);

// The play-order index of the track to play, or none when there is no block in that direction.
// Next: the first track of the following block. Previous: the first track of the preceding
// block. `current` is the current track's index (1-based) and `reference` its text.
std::optional<int> FindBlockStart(WalkDirection direction, int current, const std::optional<std::wstring>& reference,
                                  const WalkLookup& lookup);

}  // namespace plk
