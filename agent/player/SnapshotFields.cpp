#include "agent/player/SnapshotFields.h"

namespace plk {

unsigned FieldsUsedBy(std::wstring_view text) {
  struct Placeholder {
    std::wstring_view name;
    unsigned field;
  };
  static constexpr Placeholder kPlaceholders[] = {
      {L"%composer%", kFieldComposer},         {L"%track_length%", kFieldDuration},
      {L"%bit_rate%", kFieldBitRate},          {L"%total_tracks%", kFieldTrackCount},
      {L"%tracknumber%", kFieldTrackNumber},
  };
  unsigned fields = 0;
  for (const Placeholder& p : kPlaceholders)
    if (text.find(p.name) != std::wstring_view::npos) fields |= p.field;
  return fields;
}

}  // namespace plk
