/*
 * Fills a display template by running one search and replace over the whole text for each
 * placeholder, with the values all computed beforehand.
 */
#include "agent/player/ExpandTemplate.h"

#include <utility>

namespace plk {

namespace {

void ReplaceAll(std::wstring& text, const std::wstring& placeholder, const std::wstring& value) {
  std::wstring::size_type at = text.find(placeholder);
  while (at != std::wstring::npos) {
    text.replace(at, placeholder.size(), value);
    // Going on behind the inserted value keeps a value that contains its own placeholder from
    // looping forever.
    at = text.find(placeholder, at + value.size());
  }
}

}  // namespace

std::wstring TrackLengthText(int32_t seconds) {
  return std::to_wstring(seconds / 60) + L":" + std::to_wstring(seconds % 60);
}

void ExpandTemplate(std::wstring& text, const TrackSnapshot& snapshot) {
  // The order shows in the result: an artist named %album% is replaced by the album, while an
  // album named %artist% stays as it is.
  const std::pair<const wchar_t*, std::wstring> passes[] = {
      {L"%artist%", snapshot.artist},
      {L"%album%", snapshot.album},
      {L"%rating%", snapshot.ratingText},
      {L"%track%", snapshot.name},
      {L"%tags%", snapshot.tagText},
      {L"%track_length%", TrackLengthText(snapshot.duration)},
      {L"%bit_rate%", std::to_wstring(snapshot.bitRate) + L" kbps"},
      {L"%total_tracks%", std::to_wstring(snapshot.trackCount)},
      {L"%composer%", snapshot.composer},
      {L"%tracknumber%", std::to_wstring(snapshot.trackNumber)},
  };
  for (const auto& [placeholder, value] : passes) ReplaceAll(text, placeholder, value);
}

}  // namespace plk
