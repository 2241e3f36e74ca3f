#include <gtest/gtest.h>

#include "render/ExpandTemplate.h"

namespace plk {
namespace {

TrackSnapshot Sample() {
  TrackSnapshot s;
  s.artist = L"Ann";
  s.name = L"Cry";
  s.album = L"Best";
  s.ratingText = L"* * *";
  s.tagText = L"calm loud";
  s.duration = 185;
  s.bitRate = 192;
  s.trackCount = 12;
  s.composer = L"Bo";
  s.trackNumber = 7;
  return s;
}

std::wstring Expand(std::wstring text, const TrackSnapshot& s = Sample()) {
  ExpandTemplate(text, s);
  return text;
}

TEST(ExpandTemplate, DefaultOsdFormatGivesThreeLines) {
  EXPECT_EQ(Expand(L"%track%\r\n%artist% - %album%\r\nRating: %rating%"),
            L"Cry\r\nAnn - Best\r\nRating: * * *");
}

TEST(ExpandTemplate, EveryPlaceholder) {
  struct Case { const wchar_t* in; const wchar_t* out; };
  const Case cases[] = {
      {L"", L""},
      {L"no placeholders at all", L"no placeholders at all"},
      {L"%artist%|%album%|%rating%|%track%|%tags%", L"Ann|Best|* * *|Cry|calm loud"},
      {L"%track_length% %bit_rate% %total_tracks% %composer% %tracknumber%", L"3:5 192 kbps 12 Bo 7"},
      // The name pass must leave the longer placeholders that start alike to their own passes.
      {L"%track% %track_length% %tracknumber%", L"Cry 3:5 7"},
      {L"%track%%track%", L"CryCry"},
      {L"%year% %Artist% %artist %artist%%", L"%year% %Artist% %artist Ann%"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.in), c.out) << c.in;
}

TEST(ExpandTemplate, TrackLengths) {
  struct Case { int32_t seconds; const wchar_t* text; };
  const Case cases[] = {{185, L"3:5"}, {245, L"4:5"}, {600, L"10:0"}, {59, L"0:59"}, {60, L"1:0"}, {0, L"0:0"}};
  for (const Case& c : cases) {
    EXPECT_EQ(TrackLengthText(c.seconds), c.text) << c.seconds;
    TrackSnapshot s;
    s.duration = c.seconds;
    EXPECT_EQ(Expand(L"%track_length%", s), c.text);
  }
}

TEST(ExpandTemplate, LaterPassesSearchEarlierInsertionsButAPassNeverItsOwn) {
  TrackSnapshot s = Sample();
  s.artist = L"The %album% Band";  // artist pass comes before the album pass
  s.name = L"%track% %artist%";    // the artist pass is over when the name goes in
  EXPECT_EQ(Expand(L"%artist% / %track%", s), L"The Best Band / %track% %artist%");
  s.album = L"%album%";
  EXPECT_EQ(Expand(L"%album%%album%", s), L"%album%%album%");
}

// Fields that each hold the next pass's placeholder many times would multiply the text at every
// pass: the expansion stops at its bound, with the fields' text as far as it goes.
TEST(ExpandTemplate, PlaceholdersInFieldsExpandOnlyToTheBound) {
  auto times = [](const wchar_t* text, int count) {
    std::wstring all;
    for (int i = 0; i < count; ++i) all += text;
    return all;
  };
  TrackSnapshot s = Sample();
  s.artist = times(L"%album%", 12);
  s.album = times(L"%track%", 12);
  s.name = times(L"%tags%", 12);
  s.tagText = times(L"%composer%", 12);
  s.composer = times(L"ab", 6);
  const std::wstring text = Expand(L"%artist%", s);  // 12^5 = 248832 characters unbounded
  EXPECT_EQ(text.size(), kMaxExpandedLength);
  EXPECT_TRUE(text == times(L"ab", static_cast<int>(kMaxExpandedLength / 2)));  // its start, unchanged
  // A cut that would end on half of a surrogate pair leaves the pair out. The last pass crosses
  // the bound: 12^3 composers of 13 pairs and letters, 67392 characters in UTF-16, the bound
  // falling after a pair's first half.
  s.tagText = L"%composer%";
  s.composer = times(L"\U0001F3B5a", 13);
  const std::wstring pairs = Expand(L"%artist%", s);
  if (sizeof(wchar_t) == 2) {
    EXPECT_EQ(pairs.size(), kMaxExpandedLength - 1);
  }
  EXPECT_LE(pairs.size(), kMaxExpandedLength);
  EXPECT_FALSE(pairs.back() >= 0xD800 && pairs.back() <= 0xDBFF);
}

TEST(ExpandTemplate, NumbersBeyondThreeDigitsAndNegativeAreWrittenWhole) {
  TrackSnapshot s;
  s.trackCount = 1234;
  s.trackNumber = -100;
  s.bitRate = -1;
  EXPECT_EQ(Expand(L"%total_tracks%/%tracknumber%/%bit_rate%", s), L"1234/-100/-1 kbps");
}

TEST(ExpandTemplate, EmptySnapshotGivesFixedTextWithZeros) {
  EXPECT_EQ(Expand(L"[%track%] %track_length% %bit_rate%", TrackSnapshot{}), L"[] 0:0 0 kbps");
}

}  // namespace

}  // namespace plk
