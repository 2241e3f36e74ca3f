/*
 * Checks how text read from the player is made fit to show: control characters and unpaired
 * surrogates are replaced one for one, and overlong text is cut to kMaxFieldLength units with the
 * ellipsis counted in. The last test follows these rules through SnapshotFromReadings.
 */
#include "agent/player/DisplayableText.h"

#include <gtest/gtest.h>

#include "agent/player/TrackReadings.h"

namespace plk {
namespace {

TEST(DisplayableText, ControlCharactersAreBlanksAndBrokenPairsAreReplaced) {
  struct Case {
    std::wstring field, shown;
  };
  // Blanks are not merged, so \r\n gives two. The literal is split before d because d is a hex
  // digit and would join the \x9f escape.
  const Case cases[] = {
      {L"Plain \u00e9 \u4e2d", L"Plain \u00e9 \u4e2d"},
      {L"a\tb\r\nc\x01\x1f\x7f\x85\x9f" L"d", L"a b  c     d"},
      {std::wstring(L"x\0y", 3), L"x y"},
      {std::wstring{static_cast<wchar_t>(0xD83C), static_cast<wchar_t>(0xDFB5)} + L" note",
       std::wstring{static_cast<wchar_t>(0xD83C), static_cast<wchar_t>(0xDFB5)} + L" note"},  // a pair stays
      {L"lone \xD800 high", L"lone \uFFFD high"},      // half a pair
      {L"lone \xDC00 low", L"lone \uFFFD low"},
      {L"reversed \xDC00\xD800", L"reversed \uFFFD\uFFFD"},
      {L"end \xD83C", L"end \uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shown, DisplayableText(c.field)) << testing::PrintToString(c.field);
}

TEST(DisplayableText, HugeFieldsAreCutWithAnEllipsis) {
  EXPECT_EQ(std::wstring(kMaxFieldLength, L'a'), DisplayableText(std::wstring(kMaxFieldLength, L'a')));
  const std::wstring cut = DisplayableText(std::wstring(3000, L'a'));
  EXPECT_EQ(std::wstring(kMaxFieldLength - 1, L'a') + L'\u2026', cut);
  // A pair that would straddle the cut is left out whole (UTF-16 units, as the player gives them).
  const std::wstring note{static_cast<wchar_t>(0xD83C), static_cast<wchar_t>(0xDFB5)};
  // The single letter makes the kept text odd in length before the ellipsis, so the size check
  // below needs an even kMaxFieldLength.
  std::wstring notes = L"a";
  for (int i = 0; i < 1500; ++i) notes += note;
  const std::wstring kept = DisplayableText(notes);
  EXPECT_EQ(kMaxFieldLength, kept.size());
  EXPECT_EQ(L'\u2026', kept.back());
  EXPECT_EQ(note, kept.substr(kept.size() - 3, 2)) << "a pair was split";
}

TEST(DisplayableText, TheSnapshotShowsFieldsDisplayableAndKeepsTheTagTextAsRead) {
  TrackReadings r;
  r.name = L"One\nTwo";
  r.artist = std::wstring(3000, L'b');
  r.tagText = L"*calm\n*dark";
  const TrackSnapshot s = SnapshotFromReadings(r, true);
  EXPECT_EQ(L"One Two", s.name);
  EXPECT_EQ(kMaxFieldLength, s.artist.size());
  // The line break stays here, while the same character in the name became a blank.
  EXPECT_EQ(L"*calm\n*dark", s.tagText);
  EXPECT_EQ(L"(None)", s.album);
}

}  // namespace
}  // namespace plk
