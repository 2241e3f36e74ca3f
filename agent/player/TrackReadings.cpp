#include "agent/player/TrackReadings.h"

#include "agent/player/DisplayableText.h"
#include "agent/player/MissingText.h"
#include "render/RatingText.h"

namespace plk {

TrackSnapshot SnapshotFromReadings(const TrackReadings& readings, bool showMissingTags) {
  TrackSnapshot snapshot;
  // The tag text stays as read: the tag editor writes it back to the track.
  snapshot.artist = DisplayableText(TextOrMissing(readings.artist, showMissingTags));
  snapshot.name = DisplayableText(TextOrMissing(readings.name, showMissingTags));
  snapshot.album = DisplayableText(TextOrMissing(readings.album, showMissingTags));
  snapshot.tagText = readings.tagText.value_or(L"");
  snapshot.composer = DisplayableText(TextOrMissing(readings.composer, showMissingTags));
  snapshot.rating = readings.rating.value_or(0);
  snapshot.ratingText = RatingText(snapshot.rating, showMissingTags);
  snapshot.duration = readings.duration.value_or(0);
  snapshot.bitRate = readings.bitRate.value_or(0);
  snapshot.trackCount = readings.trackCount.value_or(0);
  snapshot.trackNumber = readings.trackNumber.value_or(0);
  return snapshot;
}

}  // namespace plk
