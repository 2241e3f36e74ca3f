#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "render/TrackSnapshot.h"

namespace plk {

// The raw answers of one pass over iTunes' current track: an empty optional is a read that
// failed or delivered nothing.
struct TrackReadings {
  std::optional<std::wstring> artist;
  std::optional<std::wstring> name;
  std::optional<std::wstring> album;
  std::optional<std::wstring> tagText;  // comment or grouping, by the tag-field setting
  std::optional<std::wstring> composer;
  std::optional<int32_t> rating;
  std::optional<int32_t> trackCount;
  std::optional<int32_t> duration;
  std::optional<int32_t> bitRate;
  std::optional<int32_t> trackNumber;
};

// Turns the readings into a snapshot: missing texts by the missing-tags setting (the tag text
// is always plain empty), missing numbers 0, and the rating's stars. The shown texts are made
// displayable (DisplayableText.h).
TrackSnapshot SnapshotFromReadings(const TrackReadings& readings, bool showMissingTags);

}  // namespace plk
