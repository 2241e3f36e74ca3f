#include "agent/commands/PlaylistWalk.h"

namespace plk {

std::wstring WalkValue(const std::optional<std::wstring>& text) { return text ? *text : L"(None)"; }

std::optional<int> FindBlockStart(WalkDirection direction, int current, const std::optional<std::wstring>& reference,
                                  const WalkLookup& lookup) {
  const int step = direction == WalkDirection::Next ? 1 : -1;
  std::wstring value = WalkValue(reference);
  // Out of the current block.
  int index = current;
  WalkTrack track;
  do {
    index += step;
    track = lookup(index);
    if (!track.exists) return std::nullopt;
  } while (WalkValue(track.value) == value);
  if (direction == WalkDirection::Next) return index;
  // Back to the start of the block just reached: the last track of the block before it, or
  // the start of the playlist, is one step further.
  value = WalkValue(track.value);
  for (;;) {
    const WalkTrack before = lookup(index - 1);
    if (!before.exists || WalkValue(before.value) != value) return index;
    --index;
  }
}

}  // namespace plk
