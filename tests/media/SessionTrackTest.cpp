#include "agent/media/SessionTrack.h"

#include <gtest/gtest.h>

#include "render/ExpandTemplate.h"

namespace plk {
namespace {

SessionTrack Full() {
  SessionTrack t;
  t.appId = L"Spotify.exe";
  t.title = L"Song";
  t.artist = L"Singer";
  t.album = L"Record";
  t.albumArtist = L"Band";
  t.trackNumber = 4;
  t.trackCount = 12;
  t.lengthSeconds = 185;
  return t;
}

std::wstring Expanded(const SessionTrack& track, bool showMissing, const std::wstring& text) {
  std::wstring expanded = text;
  ExpandTemplate(expanded, SnapshotFromSession(track, showMissing));
  return expanded;
}

TEST(SessionSnapshot, FillsTheFieldsASessionGives) {
  EXPECT_EQ(L"Song|Singer|Record|4|12|3:5", Expanded(Full(), true, L"%track%|%artist%|%album%|%tracknumber%|%total_tracks%|%track_length%"));
}

TEST(SessionSnapshot, FieldsASessionCannotGiveTakeTheMissingText) {
  // The rating reads as an unrated track's in iTunes; the tags, as there, are plain empty.
  EXPECT_EQ(L"(None)|(none)|", Expanded(Full(), true, L"%composer%|%rating%|%tags%"));
  EXPECT_EQ(L"||", Expanded(Full(), false, L"%composer%|%rating%|%tags%"));
}

TEST(SessionSnapshot, ArtistFallsBackToTheAlbumArtistAndAbsentTextsAreMissing) {
  SessionTrack t = Full();
  t.artist = L"";
  EXPECT_EQ(L"Band", Expanded(t, true, L"%artist%"));
  t.artist.reset();
  t.albumArtist.reset();
  t.title.reset();
  EXPECT_EQ(L"(None)-(None)", Expanded(t, true, L"%artist%-%track%"));
  // An empty title the app gave stays empty: it was delivered.
  t.title = L"";
  EXPECT_EQ(L"", Expanded(t, true, L"%track%"));
}

TEST(SessionSnapshot, UntrustedTextIsMadeDisplayable) {
  SessionTrack t = Full();
  t.title = std::wstring(L"a\0b\x1b", 4);
  const std::wstring shown = Expanded(t, true, L"%track%");
  EXPECT_EQ(std::wstring::npos, shown.find(L'\0'));
  EXPECT_EQ(std::wstring::npos, shown.find(L'\x1b'));
}

TEST(SessionPosition, APlayingTrackHasMovedOnSinceTheTimelinesUpdateUpToItsEnd) {
  constexpr int64_t kSecond = 10000000;
  constexpr int64_t kUpdated = 130000000000000000;  // a time of the system's clock
  struct Case {
    int64_t updated, now;
    bool playing;
    int32_t expected;
  } cases[] = {
      {kUpdated, kUpdated + 7 * kSecond, true, 47},        // moved on by the time passed
      {kUpdated, kUpdated + 7 * kSecond, false, 40},       // paused: where it stopped
      {kUpdated, kUpdated + 500 * kSecond, true, 185},     // not past the track's end
      {0, kUpdated, true, 40},                             // no update time given
      {kUpdated + 3 * kSecond, kUpdated, true, 40},        // an update time still to come
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, PositionNow(40, c.updated, c.now, c.playing, 185)) << c.now - c.updated;
  // A length not given bounds nothing.
  EXPECT_EQ(540, PositionNow(40, kUpdated, kUpdated + 500 * kSecond, true, 0));
}

TEST(SessionSnapshot, ANewTrackIsAnotherAppTitleArtistOrAlbumNotAnotherPosition) {
  SessionTrack a = Full(), b = Full();
  b.positionSeconds = 50;
  b.playing = !a.playing;
  EXPECT_FALSE(IsOtherTrack(a, b));
  for (auto change : {+[](SessionTrack& t) { t.title = L"x"; }, +[](SessionTrack& t) { t.artist = L"x"; },
                      +[](SessionTrack& t) { t.album = L"x"; }, +[](SessionTrack& t) { t.appId = L"x"; }}) {
    SessionTrack c = Full();
    change(c);
    EXPECT_TRUE(IsOtherTrack(a, c));
  }
}

TEST(AppDisplayName, NamesTheAppByItsId) {
  const struct {
    const wchar_t* id;
    const wchar_t* name;
  } cases[] = {
      {L"Spotify.exe", L"Spotify"},
      {L"C:\\Program Files\\VLC\\vlc.EXE", L"vlc"},
      {L"SpotifyAB.SpotifyMusic_zpdnekdrzrea0!Spotify", L"SpotifyMusic"},
      {L"Microsoft.ZuneMusic_8wekyb3d8bbwe!Microsoft.ZuneMusic", L"ZuneMusic"},
      {L"chrome", L"chrome"},
      {L"", L"the player"},
      {L"a\nb.exe", L"a b"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.name, AppDisplayName(c.id)) << c.id;
  EXPECT_EQ(64u, AppDisplayName(std::wstring(500, L'x')).size());
}

}  // namespace
}  // namespace plk
