#include "agent/media/SessionTrack.h"

#include <cwctype>

#include "agent/player/TrackReadings.h"

namespace plk {

namespace {

std::optional<int32_t> Given(int32_t value) { return value > 0 ? std::optional<int32_t>(value) : std::nullopt; }

bool Blank(const std::optional<std::wstring>& text) { return !text || text->empty(); }

}  // namespace

TrackSnapshot SnapshotFromSession(const SessionTrack& track, bool showMissingTags) {
  TrackReadings readings;
  readings.name = track.title;
  readings.artist = Blank(track.artist) && !Blank(track.albumArtist) ? track.albumArtist : track.artist;
  readings.album = track.album;
  readings.trackNumber = Given(track.trackNumber);
  readings.trackCount = Given(track.trackCount);
  readings.duration = Given(track.lengthSeconds);
  return SnapshotFromReadings(readings, showMissingTags);
}

int32_t PositionNow(int32_t positionSeconds, int64_t updatedTicks, int64_t nowTicks, bool playing, int32_t lengthSeconds) {
  if (!playing || updatedTicks <= 0 || nowTicks <= updatedTicks) return positionSeconds;
  const int64_t moved = int64_t{positionSeconds} + (nowTicks - updatedTicks) / 10000000;
  if (lengthSeconds > 0 && moved > lengthSeconds) return lengthSeconds;
  return moved > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(moved);
}

bool IsOtherTrack(const SessionTrack& a, const SessionTrack& b) {
  return a.appId != b.appId || a.title != b.title || a.artist != b.artist || a.album != b.album;
}

std::wstring AppDisplayName(const std::wstring& appId) {
  std::wstring name = appId;
  const size_t bang = name.find(L'!');
  if (bang != std::wstring::npos) {
    // A packaged app: "Publisher.Name_hash!Entry" is known by the Name.
    name = name.substr(0, bang);
    const size_t underscore = name.rfind(L'_');
    if (underscore != std::wstring::npos) name.resize(underscore);
    const size_t dot = name.find(L'.');
    if (dot != std::wstring::npos && dot + 1 < name.size()) name = name.substr(dot + 1);
  } else {
    const size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos) name = name.substr(slash + 1);
    if (name.size() > 4) {
      std::wstring tail = name.substr(name.size() - 4);
      for (wchar_t& c : tail) c = static_cast<wchar_t>(std::towlower(c));
      if (tail == L".exe") name.resize(name.size() - 4);
    }
  }
  for (wchar_t& c : name)
    if (c < L' ' || c == 0x7F) c = L' ';
  if (name.size() > 64) name.resize(64);
  return name.empty() ? std::wstring(L"the player") : name;
}

}  // namespace plk
