#include "render/ExpandTemplate.h"

#include <utility>

#include "render/SnapshotFields.h"

namespace plk {

namespace {

// Whether it replaced anything. One pass over the text, each insertion appended once; what grows
// past kMaxExpandedLength is cut there, never half of a surrogate pair.
bool ReplaceAll(std::wstring& text, const std::wstring& placeholder, const std::wstring& value) {
  std::wstring::size_type at = text.find(placeholder);
  if (at == std::wstring::npos) return false;
  std::wstring out;
  std::wstring::size_type from = 0;
  while (at != std::wstring::npos && out.size() < kMaxExpandedLength) {
    out.append(text, from, at - from);
    out += value;
    from = at + placeholder.size();
    at = text.find(placeholder, from);
  }
  out.append(text, from, std::wstring::npos);
  if (out.size() > kMaxExpandedLength) {
    out.resize(kMaxExpandedLength);
    if (out.back() >= 0xD800 && out.back() <= 0xDBFF) out.pop_back();
  }
  text = std::move(out);
  return true;
}

}  // namespace

std::wstring TrackLengthText(int32_t seconds) {
  return std::to_wstring(seconds / 60) + L":" + std::to_wstring(seconds % 60);
}

unsigned ExpandTemplate(std::wstring& text, const TrackSnapshot& snapshot) {
  struct Pass {
    const wchar_t* placeholder;
    std::wstring value;
    unsigned field;  // 0: always read
  };
  const Pass passes[] = {
      {L"%artist%", snapshot.artist, 0},
      {L"%album%", snapshot.album, 0},
      {L"%rating%", snapshot.ratingText, 0},
      {L"%track%", snapshot.name, 0},
      {L"%tags%", snapshot.tagText, 0},
      {L"%track_length%", TrackLengthText(snapshot.duration), kFieldDuration},
      {L"%bit_rate%", std::to_wstring(snapshot.bitRate) + L" kbps", kFieldBitRate},
      {L"%total_tracks%", std::to_wstring(snapshot.trackCount), kFieldTrackCount},
      {L"%composer%", snapshot.composer, kFieldComposer},
      {L"%tracknumber%", std::to_wstring(snapshot.trackNumber), kFieldTrackNumber},
  };
  unsigned used = 0;
  for (const Pass& pass : passes)
    if (ReplaceAll(text, pass.placeholder, pass.value)) used |= pass.field;
  return used;
}

}  // namespace plk
