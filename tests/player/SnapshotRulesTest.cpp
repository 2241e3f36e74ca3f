#include <gtest/gtest.h>

#include "render/RatingText.h"
#include "render/SnapshotFields.h"
#include "agent/player/TrackReadings.h"

namespace plk {
namespace {

TEST(RatingText, EachStartedTenPointsIsHalfAStar) {
  struct Case { int32_t rating; const wchar_t* text; };
  const Case cases[] = {
      {1, L"\u00BD"},        {10, L"\u00BD"},     {11, L"*"},        {20, L"*"},
      {21, L"* \u00BD"},     {40, L"* *"},        {50, L"* * \u00BD"}, {60, L"* * *"},
      {70, L"* * * \u00BD"}, {80, L"* * * *"},    {90, L"* * * * \u00BD"},
      {91, L"* * * * *"},    {100, L"* * * * *"}, {255, L"* * * * *"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RatingText(c.rating, false), c.text) << c.rating;
    EXPECT_EQ(RatingText(c.rating, true), c.text) << c.rating;
  }
}

TEST(RatingText, UnratedShowsLowerCaseNoneOnlyWithMissingTags) {
  EXPECT_EQ(RatingText(0, false), L"");
  EXPECT_EQ(RatingText(0, true), L"(none)");
  EXPECT_EQ(HalfStarLabel(0), L"(none)");
  EXPECT_EQ(HalfStarLabel(7), L"* * * \u00BD");
}

TEST(SnapshotFromReadings, MissingValues) {
  TrackReadings r;
  r.name = L"Cry";
  r.album = L"";  // delivered empty: stays empty
  for (bool show : {false, true}) {
    const TrackSnapshot s = SnapshotFromReadings(r, show);
    const std::wstring missing = show ? L"(None)" : L"";
    EXPECT_EQ(s.name, L"Cry");
    EXPECT_EQ(s.album, L"");
    EXPECT_EQ(s.artist, missing);
    EXPECT_EQ(s.composer, missing);
    EXPECT_EQ(s.tagText, L"");  // the tag text never reads "(None)"
    EXPECT_EQ(s.rating, 0);
    EXPECT_EQ(s.ratingText, show ? L"(none)" : L"");
    EXPECT_EQ(s.duration, 0);
    EXPECT_EQ(s.bitRate, 0);
    EXPECT_EQ(s.trackCount, 0);
    EXPECT_EQ(s.trackNumber, 0);
  }
}

TEST(SnapshotFromReadings, DeliveredValuesArePassedThrough) {
  TrackReadings r;
  r.artist = L"Ann";
  r.tagText = L"*calm";
  r.composer = L"Bo";
  r.rating = 60;
  r.trackCount = 12;
  r.duration = 185;
  r.bitRate = 192;
  r.trackNumber = 7;
  const TrackSnapshot s = SnapshotFromReadings(r, true);
  EXPECT_EQ(s.artist, L"Ann");
  EXPECT_EQ(s.tagText, L"*calm");
  EXPECT_EQ(s.composer, L"Bo");
  EXPECT_EQ(s.ratingText, L"* * *");
  EXPECT_EQ(s.trackCount, 12);
  EXPECT_EQ(s.duration, 185);
  EXPECT_EQ(s.bitRate, 192);
  EXPECT_EQ(s.trackNumber, 7);
}

// Only the fields a template names are read on a track change; the default templates name none
// of the optional ones.
TEST(SnapshotFields, FollowThePlaceholdersOfTheTemplates) {
  struct Case {
    const wchar_t* text;
    unsigned fields;
  } cases[] = {
      {L"%track%\r\n%artist% - %album%\r\nRating: %rating%", 0},
      {L"%track% - %artist%", 0},
      {L"%composer%", kFieldComposer},
      {L"%track_length% %bit_rate%", kFieldDuration | kFieldBitRate},
      {L"%tracknumber%/%total_tracks%", kFieldTrackNumber | kFieldTrackCount},
      {L"%Composer% %track_len%", 0},  // not placeholders
      {L"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldsUsedBy(c.text), c.fields) << testing::PrintToString(std::wstring(c.text));
}

// A placeholder that a field's text brings in is expanded by a later pass: its field is read too.
// One brought in by a field not yet read shows once that field is read (the caller asks again).
TEST(SnapshotFields, AnExpansionAlsoUsesThePlaceholdersItsFieldsBringIn) {
  TrackSnapshot s;
  s.name = L"Live at %composer%'s, %track_length%";
  s.artist = L"%tracknumber%";
  struct Case {
    const wchar_t* text;
    unsigned fields;
  } cases[] = {
      {L"%track%", kFieldComposer | kFieldDuration},
      {L"%artist% - %album%", kFieldTrackNumber},
      {L"%album%", 0},
      // The name's placeholder is searched by a later pass, the artist's by none before it.
      {L"%track% %bit_rate%", kFieldComposer | kFieldDuration | kFieldBitRate},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FieldsUsedByExpansion(c.text, s), c.fields) << testing::PrintToString(std::wstring(c.text));
  s.composer = L"No. %tracknumber%";
  EXPECT_EQ(FieldsUsedByExpansion(L"%track%", s), kFieldComposer | kFieldDuration | kFieldTrackNumber);
  // A pass never searches its own insertions, nor an earlier pass a later one's.
  s.composer = L"%artist% %composer%";
  EXPECT_EQ(FieldsUsedByExpansion(L"%composer%", s), kFieldComposer);
}

}  // namespace

}  // namespace plk
