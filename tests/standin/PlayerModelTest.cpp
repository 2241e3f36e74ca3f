// The stand-in's playback: where the play order leads, what each change fires, and the values it
// clamps as the player does.
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/itunes-standin/PlayerModel.h"

namespace standin {
namespace {

// Makes tracks with ids 1 to count, each 3 long, in one playlist that holds their indexes from 0.
// The first track is current but not playing, so a test must start playback or set the start state
// itself.
Library Tracks(int count, int repeat = 0) {
  Library lib;
  PlaylistInfo all{L"Library", {}, false, repeat};
  for (int i = 0; i < count; ++i) {
    TrackInfo t;
    t.id = i + 1;
    t.name = L"T" + std::to_wstring(i + 1);
    t.duration = 3;
    lib.tracks.push_back(t);
    all.tracks.push_back(i);
  }
  lib.playlists.push_back(all);
  lib.start.playlist = L"Library";
  lib.start.track = 1;
  return lib;
}

std::vector<int> Ids(const Events& events) {
  std::vector<int> ids;
  for (const auto& e : events) ids.push_back(e.id);
  return ids;
}

// Ids start at 1, so 0 is free to mean that there is no current track.
int CurrentId(const PlayerModel& m) { return m.Current().Valid() ? m.TrackOf(m.Current()).id : 0; }

TEST(PlayerModel, TransportFiresWhatThePlayerFires) {
  PlayerModel m(Tracks(3));
  EXPECT_EQ((std::vector<int>{kPlayerPlay}), Ids(m.PlayPause()));
  EXPECT_EQ((std::vector<int>{}), Ids(m.Play()));  // already playing
  // A skip stops the old track and plays the new one; each event names its own track.
  Events skip = m.NextTrack();
  EXPECT_EQ((std::vector<int>{kPlayerStop, kPlayerPlay}), Ids(skip));
  ASSERT_EQ(2u, skip.size());
  EXPECT_EQ(1, m.TrackOf(skip[0].track).id);
  EXPECT_EQ(2, m.TrackOf(skip[1].track).id);
  EXPECT_EQ(2, CurrentId(m));
  EXPECT_EQ((std::vector<int>{kPlayerStop}), Ids(m.PlayPause()));
  EXPECT_EQ(PlayState::Paused, m.State());
  // A track change while paused is silent; playing resumes on the new track.
  EXPECT_EQ((std::vector<int>{}), Ids(m.NextTrack()));
  EXPECT_EQ(3, CurrentId(m));
  Events resumed = m.Play();
  ASSERT_EQ(1u, resumed.size());
  EXPECT_EQ(kPlayerPlay, resumed[0].id);
  EXPECT_EQ(3, m.TrackOf(resumed[0].track).id);
}

TEST(PlayerModel, EndOfPlaylistByRepeatMode) {
  struct Case {
    int repeat;
    std::vector<int> events;
    int current;  // 0: no current track
    PlayState state;
  } cases[] = {
      {0, {kPlayerStop}, 0, PlayState::Stopped},
      {1, {}, 2, PlayState::Playing},  // the last track plays again
      {2, {kPlayerStop, kPlayerPlay}, 1, PlayState::Playing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repeat);
    Library lib = Tracks(2, c.repeat);
    lib.start.track = 2;
    lib.start.state = PlayState::Playing;
    PlayerModel m(lib);
    Events all;
    // Each tick moves a playing track on by one and the tracks are 3 long, so three ticks just
    // reach the end of track 2.
    for (int s = 0; s < 3; ++s)
      for (const auto& e : m.Tick()) all.push_back(e);
    EXPECT_EQ(c.events, Ids(all));
    EXPECT_EQ(c.current, CurrentId(m));
    EXPECT_EQ(c.state, m.State());
    EXPECT_EQ(0, m.Position());
  }
  // The user's next on the last track follows the same rule; with repeat one it still moves on.
  PlayerModel m(Tracks(2, 1));
  m.Play();
  m.NextTrack();
  // Repeat one replays a track that runs out, but a skip ignores it: from track 2 of 2 playback
  // ends, as with repeat off.
  EXPECT_EQ((std::vector<int>{kPlayerStop}), Ids(m.NextTrack()));
  EXPECT_FALSE(m.Current().Valid());
  EXPECT_EQ((std::vector<int>{}), Ids(m.NextTrack()));  // nothing to skip from
  // With no current track left, playing starts again from the first one.
  EXPECT_EQ((std::vector<int>{kPlayerPlay}), Ids(m.PlayPause()));
  EXPECT_EQ(1, CurrentId(m));
}

TEST(PlayerModel, ShuffleKeepsThePlayingTrackFirstAndIsReproducible) {
  Library lib = Tracks(9);
  // Starting in the middle shows that shuffling moves the current track to the front; track 1
  // would prove little.
  lib.start.track = 4;
  PlayerModel a(lib), b(lib);
  a.SetShuffle(0, true);
  b.SetShuffle(0, true);
  // Two models made from the same library, and so the same seed, must shuffle alike.
  EXPECT_EQ(a.Order(0), b.Order(0));
  EXPECT_EQ(1, a.PlayOrderIndex(a.Current()));
  EXPECT_EQ(4, CurrentId(a));
  std::vector<int> sorted = a.Order(0);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}), sorted);
  EXPECT_NE(sorted, a.Order(0));
  // Walking the play order visits the shuffled sequence.
  for (int i = 2; i <= 9; ++i) {
    a.NextTrack();
    // Order is indexed from 0 and PlayOrderIndex counts from 1: the first skip, with i at 2, lands
    // on entry 1.
    EXPECT_EQ(a.Order(0)[i - 1], a.Current().item);
    EXPECT_EQ(i, a.PlayOrderIndex(a.Current()));
  }
  a.SetShuffle(0, false);
  EXPECT_EQ(sorted, a.Order(0));
  // Valid places run from 1 to 9, so both 0 and 10 give an invalid item.
  EXPECT_FALSE(a.ItemByPlayOrder(0, 0).Valid());
  EXPECT_FALSE(a.ItemByPlayOrder(0, 10).Valid());
}

TEST(PlayerModel, PreviousAtTheStartRestartsOrWraps) {
  PlayerModel off(Tracks(3));
  off.Play();
  off.SetPosition(2);
  // With repeat off there is nothing before track 1, so it goes from 2 back to 0 without an event.
  EXPECT_TRUE(off.PreviousTrack().empty());
  EXPECT_EQ(1, CurrentId(off));
  EXPECT_EQ(0, off.Position());
  // With repeat all the same step wraps round to track 3, which is a real track change and fires
  // both events.
  PlayerModel all(Tracks(3, 2));
  all.Play();
  EXPECT_EQ((std::vector<int>{kPlayerStop, kPlayerPlay}), Ids(all.PreviousTrack()));
  EXPECT_EQ(3, CurrentId(all));
}

TEST(PlayerModel, VolumeAndPositionAreClamped) {
  PlayerModel m(Tracks(1));
  Events up = m.SetVolume(103);
  ASSERT_EQ(1u, up.size());
  EXPECT_EQ(kSoundVolumeChanged, up[0].id);
  // The event carries the limited value, not the 103 asked for.
  EXPECT_EQ(100, up[0].volume);
  EXPECT_TRUE(m.SetVolume(150).empty());  // still 100: no event
  EXPECT_EQ(0, m.SetVolume(-3)[0].volume);
  m.SetPosition(-2);
  EXPECT_EQ(0, m.Position());
  m.SetPosition(99);
  // The upper limit is the track's duration, 3 here.
  EXPECT_EQ(3, m.Position());
}

TEST(PlayerModel, PlayingAnEntryOfAnotherPlaylistMakesItCurrent) {
  Library lib = Tracks(3);
  // Mix holds indexes 2 and 0, so it plays id 3 and then id 1, unlike the library order.
  lib.playlists.push_back(PlaylistInfo{L"Mix", {2, 0}, false, 0});
  PlayerModel m(lib);
  Events events;
  ASSERT_TRUE(m.PlayFirstTrack(1, events));
  EXPECT_EQ((std::vector<int>{kPlayerPlay}), Ids(events));
  EXPECT_EQ(1, m.CurrentPlaylist());
  EXPECT_EQ(3, CurrentId(m));
  EXPECT_EQ((std::vector<int>{kPlayerStop, kPlayerPlay}), Ids(m.NextTrack()));
  EXPECT_EQ(1, CurrentId(m));
  lib.playlists.push_back(PlaylistInfo{L"Empty", {}, false, 0});
  PlayerModel withEmpty(lib);
  // Empty is playlist 2; with no track to start, the call reports failure.
  EXPECT_FALSE(withEmpty.PlayFirstTrack(2, events));
}

TEST(PlayerModel, BackTrackRestartsFirstAndGoesBackAtTheStart) {
  PlayerModel m(Tracks(3));
  m.Play();
  m.NextTrack();
  m.SetPosition(3);
  // The first call only rewinds, silently. That leaves the position at 0, so the second call goes
  // to the track before.
  EXPECT_TRUE(m.BackTrack().empty());
  EXPECT_EQ(2, CurrentId(m));
  EXPECT_EQ(0, m.Position());
  EXPECT_EQ((std::vector<int>{kPlayerStop, kPlayerPlay}), Ids(m.BackTrack()));
  EXPECT_EQ(1, CurrentId(m));
}

TEST(PlayerModel, SeekingRunsThePositionUntilResumed) {
  Library lib = Tracks(2);
  // Long enough for the first seeks to stay inside the track.
  lib.tracks[0].duration = 30;
  PlayerModel m(lib);
  m.FastForward();  // not playing: nothing to seek in
  EXPECT_EQ(0, m.StateValue());
  m.Play();
  EXPECT_EQ(1, m.StateValue());
  m.FastForward();
  EXPECT_EQ(2, m.StateValue());
  m.Tick();
  m.Tick();
  // Two ticks reach 8, so a seek moves 4 a tick. Rewinding then gives 4, 0 and 0 again on the
  // third tick.
  EXPECT_EQ(8, m.Position());
  m.Rewind();
  EXPECT_EQ(3, m.StateValue());
  m.Tick();
  m.Tick();
  m.Tick();
  EXPECT_EQ(0, m.Position());  // stops at the start
  EXPECT_EQ(1, CurrentId(m));
  m.Resume();
  EXPECT_EQ(1, m.StateValue());
  m.Tick();
  EXPECT_EQ(1, m.Position());
  // Fast forward through the end: the next track plays normally, and the finished one counts.
  m.FastForward();
  Events all;
  // From position 1, seven ticks reach 29 and the eighth passes the end at 30, so the track
  // changes on the last tick.
  for (int i = 0; i < 8; ++i)
    for (const auto& e : m.Tick()) all.push_back(e);
  EXPECT_EQ((std::vector<int>{kPlayerStop, kPlayerPlay}), Ids(all));
  EXPECT_EQ(2, CurrentId(m));
  EXPECT_EQ(1, m.StateValue());
  EXPECT_EQ(1, m.Lib().tracks[0].playedCount);
  m.FastForward();
  m.Pause();
  EXPECT_EQ(0, m.StateValue());
  m.Play();
  EXPECT_EQ(1, m.StateValue());  // pausing ended the seek
}

TEST(PlayerModel, DeletingATrackTakesItOutOfEveryPlayOrder) {
  Library lib = Tracks(4);
  lib.playlists.push_back(PlaylistInfo{L"Mix", {1, 3, 0}, false, 0});
  lib.start.state = PlayState::Playing;
  lib.start.track = 2;
  PlayerModel m(lib);
  // Delete takes a track index from 0, so 1 is the track with id 2, where playback started.
  EXPECT_EQ((std::vector<int>{kPlayerStop}), Ids(m.Delete(1)));  // the playing track
  EXPECT_FALSE(m.Current().Valid());
  EXPECT_EQ(PlayState::Stopped, m.State());
  EXPECT_EQ((std::vector<int>{0, 2, 3}), m.Order(0));
  // Order lists positions within the playlist, not track indexes. Index 1 stood at position 0 of
  // Mix, so positions 1 and 2 remain and keep their numbers.
  EXPECT_EQ((std::vector<int>{1, 2}), m.Order(1));
  // The first place left is position 1 of Mix, which holds index 3 and so id 4.
  EXPECT_EQ(4, m.TrackOf(m.ItemByPlayOrder(1, 1)).id);
  EXPECT_TRUE(m.Delete(1).empty());  // once only
  // Shuffling builds the order anew and must not bring the deleted track back.
  m.SetShuffle(1, true);
  EXPECT_EQ(2u, m.Order(1).size());
  EXPECT_TRUE(m.Delete(2).empty());  // not playing: no event
  EXPECT_EQ((std::vector<int>{0, 3}), m.Order(0));
}

}  // namespace
}  // namespace standin
