#pragma once
#include <cstdint>
#include <string>

#include "render/TrackSnapshot.h"

namespace plk {

// A track length as whole minutes, a colon and the remaining seconds, unpadded: 185 gives 3:5.
std::wstring TrackLengthText(int32_t seconds);

// Replaces the placeholders of a display template in place from the snapshot. Each placeholder
// has its own pass in a fixed order; later passes also search what earlier passes inserted,
// while a pass never searches its own insertions again. Returns the optional fields
// (SnapshotFields.h) whose placeholders were replaced, those brought in by an earlier pass
// included.
unsigned ExpandTemplate(std::wstring& text, const TrackSnapshot& snapshot);

}  // namespace plk
