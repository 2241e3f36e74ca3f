#pragma once
#include <cstdint>
#include <string>

namespace plk {

// What the agent knows about iTunes' current track: read once when a track starts or changes,
// then used by the templates, the rating commands and the tags editor without asking iTunes again.
struct TrackSnapshot {
  std::wstring artist;
  std::wstring name;
  std::wstring album;
  std::wstring tagText;     // the tag field as read; the joined tags once they have been parsed
  std::wstring ratingText;  // stars made from rating
  int32_t duration = 0;     // seconds
  int32_t bitRate = 0;      // kbps
  int32_t trackCount = 0;
  std::wstring composer;
  int32_t rating = 0;       // 0 to 100, 20 per star
  int32_t trackNumber = 0;
};

}  // namespace plk
