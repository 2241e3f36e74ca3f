#include "render/SnapshotFields.h"

#include <string>

#include "render/ExpandTemplate.h"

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

unsigned FieldsUsedByExpansion(std::wstring_view text, const TrackSnapshot& snapshot) {
  std::wstring expanded(text);
  return FieldsUsedBy(text) | ExpandTemplate(expanded, snapshot);
}

}  // namespace plk
