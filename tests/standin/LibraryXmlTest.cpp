// Reading library fixtures: absent and empty texts, numbers, references and faults.
#include <gtest/gtest.h>

#include <set>

#include "tools/itunes-standin/DemoLibrary.h"
#include "tools/itunes-standin/LibraryXml.h"
#include "tools/itunes-standin/StateReport.h"

namespace standin {
namespace {

// One fixture covers each kind of element, then a model built from the result shows that the start
// state is carried over. Track numbers in the file count from 1, while the parsed playlists hold
// indexes from 0.
TEST(LibraryXml, ReadsTracksPlaylistsAndStartState) {
  Library lib;
  std::string error;
  ASSERT_TRUE(ParseLibraryXml(R"(<library seed="9">
      <track Name="Aé" Comment="" Rating="60" Duration="10" failing="Composer BitRate">
        <artwork Format="2"/><artwork Format="0" failing="SaveArtworkToFile"/></track>
      <track Name="B"/>
      <playlist Name="Mix" tracks="2 1" Shuffle="1" SongRepeat="2"/>
      <player state="paused" playlist="Mix" track="2" position="4" volume="130" mute="1"/>
    </library>)", lib, error)) << error;
  ASSERT_EQ(2u, lib.tracks.size());
  EXPECT_EQ(9u, lib.seed);
  const TrackInfo& a = lib.tracks[0];
  EXPECT_EQ(L"A\u00e9", *a.name);  // UTF-8 in the file
  EXPECT_EQ(L"", *a.comment);          // given empty: an empty text
  EXPECT_FALSE(a.artist.has_value());  // left out: a null text
  EXPECT_EQ(60, a.rating);
  EXPECT_EQ(256, lib.tracks[1].bitRate);  // default
  EXPECT_TRUE(Fails(a.failing, L"BitRate"));
  EXPECT_FALSE(Fails(a.failing, L"Name"));
  ASSERT_EQ(2u, a.artworks.size());
  EXPECT_EQ(0, a.artworks[1].format);
  EXPECT_TRUE(Fails(a.artworks[1].failing, L"SaveArtworkToFile"));
  ASSERT_EQ(2u, lib.playlists.size());
  // The fixture names only Mix. The parser puts a playlist called Library before it, holding the
  // tracks in file order, so Mix is playlist 1.
  EXPECT_EQ(L"Library", lib.playlists[0].name);
  EXPECT_EQ((std::vector<int>{0, 1}), lib.playlists[0].tracks);
  // The file's "2 1" becomes indexes 1 and 0, in the order written.
  EXPECT_EQ((std::vector<int>{1, 0}), lib.playlists[1].tracks);
  EXPECT_TRUE(lib.playlists[1].shuffle);
  EXPECT_EQ(2, lib.playlists[1].repeat);

  PlayerModel m(lib);
  EXPECT_EQ(PlayState::Paused, m.State());
  EXPECT_EQ(1, m.CurrentPlaylist());
  EXPECT_EQ(4, m.Position());
  // The fixture asks for 130, which is limited to 100.
  EXPECT_EQ(100, m.Volume());
  EXPECT_TRUE(m.Mute());
}

TEST(LibraryXml, RejectsBrokenFixtures) {
  // In turn: an unclosed track, a wrong root element, a rating that is no number, a playlist
  // naming track 2 when there is one track, and an unknown player state.
  const char* broken[] = {
      "<library><track Name='x'></library>",
      "<music/>",
      "<library><track Rating='high'/></library>",
      "<library><track/><playlist Name='P' tracks='1 2'/></library>",
      "<library><player state='spinning'/></library>",
  };
  for (const char* text : broken) {
    Library lib;
    // A value set beforehand shows that a failed parse does not touch the caller's library.
    lib.seed = 77;
    std::string error;
    EXPECT_FALSE(ParseLibraryXml(text, lib, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(77u, lib.seed) << "left alone: " << text;
  }
}

TEST(LibraryXml, DemoLibraryHasWhatTheDemoShows) {
  Library lib;
  std::string error;
  ASSERT_TRUE(ParseLibraryXml(DemoLibraryXml(), lib, error)) << error;
  EXPECT_EQ(20u, lib.tracks.size());
  std::set<int> formats;
  std::set<std::wstring> artists, albums;
  for (const auto& t : lib.tracks) {
    // Reading through the optional needs a value, so each demo track must have both an artist and
    // an album.
    artists.insert(*t.artist);
    albums.insert(*t.album);
    for (const auto& a : t.artworks) formats.insert(a.format);
  }
  EXPECT_EQ(5u, artists.size());
  EXPECT_EQ(7u, albums.size());
  EXPECT_EQ((std::set<int>{0, 1, 2, 3}), formats);
  PlayerModel m(lib);
  // Index 0 would be the first playlist, so 1 or more means a separate one was found.
  EXPECT_GE(m.FindPlaylist(L"Party Shuffle"), 1);
}

TEST(StateReport, EscapesValuesAndOmitsNullTexts) {
  Library lib;
  TrackInfo t;
  t.id = 1;
  t.name = L"Line\none\\two";
  lib.tracks.push_back(t);
  // The playlist refers to the track by index 0, while the start position below counts from 1.
  lib.playlists.push_back(PlaylistInfo{L"Library", {0}, false, 0});
  lib.start.playlist = L"Library";
  lib.start.track = 1;
  PlayerModel m(lib);
  WindowFacts w;
  w.title = L"iTunes";
  std::wstring text = StateReport(m, w, 2);
  // The line break turns into a backslash and an n, and the backslash is doubled, so a value stays
  // on one line of the report and can be read back without doubt.
  EXPECT_NE(std::wstring::npos, text.find(L"track.name=Line\\none\\\\two\n"));
  EXPECT_EQ(std::wstring::npos, text.find(L"track.artist"));
  EXPECT_NE(std::wstring::npos, text.find(L"\nsinks=2\n"));
  EXPECT_NE(std::wstring::npos, text.find(L"\nwindow.title=iTunes\n"));
}

}  // namespace
}  // namespace standin
