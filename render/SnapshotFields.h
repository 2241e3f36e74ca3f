#pragma once
// The track fields that only some templates show. The artist, name, album, rating and tag field
// are always read (every display and the rating and tag commands use them); these are read only
// while a template in effect (or a text being shown) names them, which saves a call to iTunes
// each on every track change.
#include <string_view>

#include "render/TrackSnapshot.h"

namespace plk {

enum SnapshotField : unsigned {
  kFieldComposer = 1u << 0,     // %composer%
  kFieldDuration = 1u << 1,     // %track_length%
  kFieldBitRate = 1u << 2,      // %bit_rate%
  kFieldTrackCount = 1u << 3,   // %total_tracks%
  kFieldTrackNumber = 1u << 4,  // %tracknumber%
  kAllSnapshotFields = (1u << 5) - 1,
};

// The fields a template's placeholders need.
unsigned FieldsUsedBy(std::wstring_view text);

// The fields an expansion of the template from the snapshot uses: its own placeholders' and
// those an earlier pass brings in with a field's text (a name holding "%composer%"). A field read
// only now may bring in more: ask again after reading.
unsigned FieldsUsedByExpansion(std::wstring_view text, const TrackSnapshot& snapshot);

}  // namespace plk
