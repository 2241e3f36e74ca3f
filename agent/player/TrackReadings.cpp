#include "agent/player/TrackReadings.h"

#include "agent/player/MissingText.h"
#include "agent/player/RatingText.h"

namespace plk {

TrackSnapshot SnapshotFromReadings(const TrackReadings& readings, bool showMissingTags) {
  TrackSnapshot snapshot;
  snapshot.artist = TextOrMissing(readings.artist, showMissingTags);
  snapshot.name = TextOrMissing(readings.name, showMissingTags);
  snapshot.album = TextOrMissing(readings.album, showMissingTags);
  snapshot.tagText = readings.tagText.value_or(L"");
  snapshot.composer = TextOrMissing(readings.composer, showMissingTags);
  snapshot.rating = readings.rating.value_or(0);
  snapshot.ratingText = RatingText(snapshot.rating, showMissingTags);
  snapshot.duration = readings.duration.value_or(0);
  snapshot.bitRate = readings.bitRate.value_or(0);
  snapshot.trackCount = readings.trackCount.value_or(0);
  snapshot.trackNumber = readings.trackNumber.value_or(0);
  return snapshot;
}

}  // namespace plk
