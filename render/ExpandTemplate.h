#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "render/TrackSnapshot.h"

namespace plk {

// A track length as whole minutes, a colon and the remaining seconds, unpadded: 185 gives 3:5.
std::wstring TrackLengthText(int32_t seconds);

// The longest text an expansion makes. A track's own text may hold placeholders that later
// passes expand, each pass multiplying the text by a field's length: what would pass this is cut.
constexpr size_t kMaxExpandedLength = 64 * 1024;

// Replaces the placeholders of a display template in place from the snapshot. Each placeholder
// has its own pass in a fixed order; later passes also search what earlier passes inserted,
// while a pass never searches its own insertions again. Returns the optional fields
// (SnapshotFields.h) whose placeholders were replaced, those brought in by an earlier pass
// included.
unsigned ExpandTemplate(std::wstring& text, const TrackSnapshot& snapshot);

}  // namespace plk
