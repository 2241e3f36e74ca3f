#pragma once
// The stand-in's playback: a current playlist and track, playing/paused/stopped, position, volume,
// mute, and each playlist's play order (natural, or shuffled when its Shuffle is on). Every change
// returns the events the player fires for it, in order.
#include <random>
#include <vector>

#include "tools/itunes-standin/Library.h"
#include "tools/itunes-standin/PlayerEvent.h"

namespace standin {

class PlayerModel {
 public:
  explicit PlayerModel(Library library);

  // The user's and the automation interface's transport commands.
  Events PlayPause();
  Events Play();
  Events Pause();
  Events Stop();
  Events NextTrack();
  Events PreviousTrack();
  Events BackTrack();  // to the start of the track, or to the one before when already there
  // Seeking while playing: the position runs fast forwards or backwards until Resume.
  void FastForward();
  void Rewind();
  void Resume() { seek_ = 0; }
  Events PlayEntry(Entry entry);          // a track's Play
  bool PlayFirstTrack(int playlist, Events& events);  // false: the playlist is empty
  Events Select(Entry entry);             // makes it current, keeping the play state
  // One second of playback: position moves on, and at a track's end the play order does.
  Events Tick();

  Events SetVolume(int asked);  // clamped to 0..100; an event only when the volume changes
  void SetMute(bool on) { mute_ = on; }
  void SetPosition(int asked);  // clamped to the current track's length
  void SetShuffle(int playlist, bool on);
  void SetRepeat(int playlist, int mode) { library_.playlists[playlist].repeat = mode; }

  // Removes a track from the library: it leaves every playlist's play order; the playing track
  // stops. Its objects answer "object deleted" from now on.
  Events Delete(int trackIndex);

  PlayState State() const { return state_; }
  // The automation interface's player state: 0 stopped (or paused), 1 playing, 2 fast forward,
  // 3 rewind.
  int StateValue() const;
  int Seek() const { return seek_; }
  Entry Current() const { return current_; }
  int CurrentPlaylist() const { return currentPlaylist_; }
  int Position() const { return position_; }
  int Volume() const { return volume_; }
  bool Mute() const { return mute_; }

  const Library& Lib() const { return library_; }
  const PlaylistInfo& Playlist(int index) const { return library_.playlists[index]; }
  int PlaylistCount() const { return static_cast<int>(library_.playlists.size()); }
  int FindPlaylist(const std::wstring& name) const;  // -1 when none has that name
  TrackInfo& TrackAt(int index) { return library_.tracks[index]; }  // by library index
  TrackInfo& TrackOf(Entry entry) { return library_.tracks[TrackIndex(entry)]; }
  const TrackInfo& TrackOf(Entry entry) const { return library_.tracks[TrackIndex(entry)]; }

  int PlayOrderIndex(Entry entry) const;               // 1-based
  Entry ItemByPlayOrder(int playlist, int index) const;  // invalid when out of range
  const std::vector<int>& Order(int playlist) const { return order_[playlist]; }
  std::vector<int> NaturalOrder(int playlist) const;  // the playlist's items still in the library

 private:
  int TrackIndex(Entry entry) const { return library_.playlists[entry.playlist].tracks[entry.item]; }
  // Moves to another current track; when playback goes on with a different track the player
  // reports the old one stopping (3) and the new one playing (2).
  void ChangeTo(Entry next, Events& events);
  void StopAtEnd(Events& events);
  void Shuffle(int playlist);

  Library library_;
  std::vector<std::vector<int>> order_;  // per playlist: items in play order
  std::mt19937 random_;
  PlayState state_ = PlayState::Stopped;
  int currentPlaylist_ = -1;
  Entry current_;
  int position_ = 0;
  int seek_ = 0;  // 1 fast forward, -1 rewind
  int volume_ = 50;
  bool mute_ = false;
};

}  // namespace standin
