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

  PlayState State() const { return state_; }
  Entry Current() const { return current_; }
  int CurrentPlaylist() const { return currentPlaylist_; }
  int Position() const { return position_; }
  int Volume() const { return volume_; }
  bool Mute() const { return mute_; }

  const Library& Lib() const { return library_; }
  const PlaylistInfo& Playlist(int index) const { return library_.playlists[index]; }
  int PlaylistCount() const { return static_cast<int>(library_.playlists.size()); }
  int FindPlaylist(const std::wstring& name) const;  // -1 when none has that name
  TrackInfo& TrackOf(Entry entry) { return library_.tracks[TrackIndex(entry)]; }
  const TrackInfo& TrackOf(Entry entry) const { return library_.tracks[TrackIndex(entry)]; }

  int PlayOrderIndex(Entry entry) const;               // 1-based
  Entry ItemByPlayOrder(int playlist, int index) const;  // invalid when out of range
  const std::vector<int>& Order(int playlist) const { return order_[playlist]; }

 private:
  int TrackIndex(Entry entry) const { return library_.playlists[entry.playlist].tracks[entry.item]; }
  // Moves to another current track; reports 4 when playback goes on with a different track.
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
  int volume_ = 50;
  bool mute_ = false;
};

}  // namespace standin
