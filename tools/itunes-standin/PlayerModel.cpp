/*
 * Keeps the state of playback, changes it on commands and on a timer tick, and hands back events
 * for the caller to deliver. An Entry names an item by its place in the playlist's full track
 * list, while order_ lists those places in playing order, without deleted tracks. A move to a
 * neighbouring track therefore turns the entry into a 1-based order index, steps it, and turns it
 * back into an entry. ChangeTo and StopAtEnd carry out such moves for both the skip commands and
 * Tick. Seeking is on only during play: whatever leaves the playing state clears it.
 */
#include "tools/itunes-standin/PlayerModel.h"

#include <algorithm>

namespace standin {

const wchar_t* EventName(int id) {
  switch (id) {
    case kDatabaseChanged: return L"OnDatabaseChangedEvent";
    case kPlayerPlay: return L"OnPlayerPlayEvent";
    case kPlayerStop: return L"OnPlayerStopEvent";
    case kPlayingTrackChanged: return L"OnPlayerPlayingTrackChangedEvent";
    case kUserInterfaceEnabled: return L"OnUserInterfaceEnabledEvent";
    case kComCallsDisabled: return L"OnCOMCallsDisabledEvent";
    case kComCallsEnabled: return L"OnCOMCallsEnabledEvent";
    case kQuitting: return L"OnQuittingEvent";
    case kAboutToPromptUserToQuit: return L"OnAboutToPromptUserToQuitEvent";
    case kSoundVolumeChanged: return L"OnSoundVolumeChangedEvent";
  }
  return L"?";
}

// The steps depend on each other: play orders are built and shuffled before the start track is
// looked up, so its number counts in play order, and the position comes after the track because it
// is clamped to that track's length. A start track out of range leaves the player stopped with no
// current track. With no playlists given, one empty playlist is added, so index 0 exists for Play
// to fall back on.
PlayerModel::PlayerModel(Library library) : library_(std::move(library)), random_(library_.seed) {
  if (library_.playlists.empty()) library_.playlists.push_back(PlaylistInfo{L"Library", {}, false, 0});
  for (int p = 0; p < PlaylistCount(); ++p) order_.push_back(NaturalOrder(p));
  for (int p = 0; p < PlaylistCount(); ++p)
    if (library_.playlists[p].shuffle) Shuffle(p);

  const StartState& s = library_.start;
  if (!s.playlist.empty()) currentPlaylist_ = FindPlaylist(s.playlist);
  if (currentPlaylist_ >= 0 && s.track > 0) current_ = ItemByPlayOrder(currentPlaylist_, s.track);
  if (current_.Valid()) {
    state_ = s.state;
    SetPosition(s.position);
  }
  volume_ = std::clamp(s.volume, 0, 100);
  mute_ = s.mute;
}

int PlayerModel::FindPlaylist(const std::wstring& name) const {
  for (int p = 0; p < PlaylistCount(); ++p)
    if (library_.playlists[p].name == name) return p;
  return -1;
}

// The result is 0 when the item is not in the play order.
int PlayerModel::PlayOrderIndex(Entry entry) const {
  const auto& order = order_[entry.playlist];
  auto it = std::find(order.begin(), order.end(), entry.item);
  return it == order.end() ? 0 : static_cast<int>(it - order.begin()) + 1;
}

Entry PlayerModel::ItemByPlayOrder(int playlist, int index) const {
  const auto& order = order_[playlist];
  if (index < 1 || index > static_cast<int>(order.size())) return {};
  return Entry{playlist, order[index - 1]};
}

std::vector<int> PlayerModel::NaturalOrder(int playlist) const {
  std::vector<int> order;
  const auto& items = library_.playlists[playlist].tracks;
  for (size_t i = 0; i < items.size(); ++i)
    if (!library_.tracks[items[i]].deleted) order.push_back(static_cast<int>(i));
  return order;
}

void PlayerModel::Shuffle(int playlist) {
  auto& order = order_[playlist];
  order = NaturalOrder(playlist);
  // Each slot, from the back, swaps with a place from 0 to i - 1. The generator is seeded once, so
  // the same seed and the same sequence of shuffles give the same orders.
  for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[random_() % i]);
  // The playing track stays where the listener is: first in the new order.
  if (current_.Valid() && current_.playlist == playlist) {
    auto it = std::find(order.begin(), order.end(), current_.item);
    // Moves one item to the front and shifts those before it by one: with item 7 current, 4 2 7 5
    // becomes 7 4 2 5.
    std::rotate(order.begin(), it, it + 1);
  }
}

void PlayerModel::SetShuffle(int playlist, bool on) {
  PlaylistInfo& pl = library_.playlists[playlist];
  // Switching shuffle on when it is on already must not draw a new order. In a real switch
  // current_ needs no update, since it names the item and not its index in the order.
  if (pl.shuffle == on) return;
  pl.shuffle = on;
  if (on) {
    Shuffle(playlist);
  } else {
    order_[playlist] = NaturalOrder(playlist);
  }
}

// Restarts at position 0 with seeking off even when `next` is the current entry, as in a one-track
// playlist on repeat, but then without events. The same library track in another playlist is a
// different entry and does count as a change.
void PlayerModel::ChangeTo(Entry next, Events& events) {
  Entry last = current_;
  bool changed = next != current_;
  current_ = next;
  currentPlaylist_ = next.playlist;
  position_ = 0;
  seek_ = 0;
  if (state_ == PlayState::Playing && changed) {
    events.push_back({kPlayerStop, last, 0});
    events.push_back({kPlayerPlay, next, 0});
  }
}

// Unlike Stop, this drops the current track but keeps currentPlaylist_, so a later Play begins
// that playlist from the top of its play order.
void PlayerModel::StopAtEnd(Events& events) {
  Entry last = current_;
  bool wasPlaying = state_ == PlayState::Playing;
  state_ = PlayState::Stopped;
  current_ = {};
  position_ = 0;
  seek_ = 0;
  if (wasPlaying) events.push_back({kPlayerStop, last, 0});
}

Events PlayerModel::PlayPause() { return state_ == PlayState::Playing ? Pause() : Play(); }

Events PlayerModel::Play() {
  // Cleared before the state check, so Play during a fast forward returns to normal speed without
  // an event.
  seek_ = 0;
  if (state_ == PlayState::Playing) return {};
  if (!current_.Valid()) {
    int p = currentPlaylist_ >= 0 ? currentPlaylist_ : 0;
    if (order_[p].empty()) return {};
    current_ = Entry{p, order_[p][0]};
    currentPlaylist_ = p;
    position_ = 0;
  }
  state_ = PlayState::Playing;
  return {{kPlayerPlay, current_, 0}};
}

Events PlayerModel::Pause() {
  seek_ = 0;
  if (state_ != PlayState::Playing) return {};
  state_ = PlayState::Paused;
  return {{kPlayerStop, current_, 0}};
}

Events PlayerModel::Stop() {
  bool wasPlaying = state_ == PlayState::Playing;
  state_ = PlayState::Stopped;
  position_ = 0;
  seek_ = 0;
  if (!wasPlaying) return {};
  return {{kPlayerStop, current_, 0}};
}

Events PlayerModel::NextTrack() {
  Events events;
  seek_ = 0;
  if (!current_.Valid()) return events;
  int p = current_.playlist;
  int index = PlayOrderIndex(current_);
  if (index < static_cast<int>(order_[p].size()))
    ChangeTo(ItemByPlayOrder(p, index + 1), events);
  else if (library_.playlists[p].repeat == 2)
    ChangeTo(ItemByPlayOrder(p, 1), events);
  else
    StopAtEnd(events);
  return events;
}

Events PlayerModel::PreviousTrack() {
  Events events;
  seek_ = 0;
  if (!current_.Valid()) return events;
  int p = current_.playlist;
  int index = PlayOrderIndex(current_);
  if (index > 1)
    ChangeTo(ItemByPlayOrder(p, index - 1), events);
  else if (library_.playlists[p].repeat == 2)
    ChangeTo(ItemByPlayOrder(p, static_cast<int>(order_[p].size())), events);
  else
    position_ = 0;
  return events;
}

Events PlayerModel::BackTrack() {
  // Within the first seconds of a track the listener means the track before.
  if (current_.Valid() && position_ >= 3) {
    position_ = 0;
    seek_ = 0;
    return {};
  }
  return PreviousTrack();
}

void PlayerModel::FastForward() {
  if (state_ == PlayState::Playing && current_.Valid()) seek_ = 1;
}

void PlayerModel::Rewind() {
  if (state_ == PlayState::Playing && current_.Valid()) seek_ = -1;
}

int PlayerModel::StateValue() const {
  if (state_ != PlayState::Playing) return 0;
  return seek_ > 0 ? 2 : seek_ < 0 ? 3 : 1;
}

// The track is marked and not erased, so library indexes stay valid and the entry in the stop
// event can still be resolved. Library indexes are compared, not entries, so a track playing from
// one playlist stops wherever it was deleted from, and one listed twice in a playlist leaves the
// order twice.
Events PlayerModel::Delete(int trackIndex) {
  Events events;
  TrackInfo& t = library_.tracks[trackIndex];
  if (t.deleted) return events;
  if (current_.Valid() && TrackIndex(current_) == trackIndex) {
    bool wasPlaying = state_ == PlayState::Playing;
    Entry last = current_;
    state_ = PlayState::Stopped;
    current_ = {};
    position_ = 0;
    seek_ = 0;
    if (wasPlaying) events.push_back({kPlayerStop, last, 0});
  }
  t.deleted = true;
  for (int p = 0; p < PlaylistCount(); ++p) {
    auto& order = order_[p];
    const auto& items = library_.playlists[p].tracks;
    order.erase(std::remove_if(order.begin(), order.end(), [&](int item) { return items[item] == trackIndex; }),
                order.end());
  }
  return events;
}

// From paused or stopped, the play event is sent even for the entry that is already current, and
// it starts from 0. During play, the same entry restarts silently through ChangeTo.
Events PlayerModel::PlayEntry(Entry entry) {
  Events events;
  if (state_ != PlayState::Playing) {
    current_ = entry;
    currentPlaylist_ = entry.playlist;
    position_ = 0;
    state_ = PlayState::Playing;
    events.push_back({kPlayerPlay, entry, 0});
  } else {
    ChangeTo(entry, events);
  }
  return events;
}

bool PlayerModel::PlayFirstTrack(int playlist, Events& events) {
  if (order_[playlist].empty()) return false;
  // Replaces what `events` held; with an empty playlist it is left as it was.
  events = PlayEntry(Entry{playlist, order_[playlist][0]});
  return true;
}

Events PlayerModel::Select(Entry entry) {
  Events events;
  ChangeTo(entry, events);
  return events;
}

Events PlayerModel::Tick() {
  Events events;
  if (state_ != PlayState::Playing || !current_.Valid()) return events;
  // Seeking runs four times as fast; rewinding stops at the track's start.
  position_ += seek_ > 0 ? 4 : seek_ < 0 ? -4 : 1;
  if (position_ < 0) position_ = 0;
  // Seconds past the end are dropped: at 198 of 200, a fast forward step gives 202 and the next
  // track starts at 0.
  if (position_ < TrackOf(current_).duration) return events;
  // Counted before the move, because ChangeTo and StopAtEnd replace current_.
  ++TrackOf(current_).playedCount;
  int p = current_.playlist;
  int index = PlayOrderIndex(current_);
  int repeat = library_.playlists[p].repeat;
  // Replaying one track sends no event and leaves seek_ alone, so a fast forward runs on into the
  // repeat.
  if (repeat == 1)
    position_ = 0;
  else if (index < static_cast<int>(order_[p].size()))
    ChangeTo(ItemByPlayOrder(p, index + 1), events);
  else if (repeat == 2)
    ChangeTo(ItemByPlayOrder(p, 1), events);
  else
    StopAtEnd(events);
  return events;
}

Events PlayerModel::SetVolume(int asked) {
  // Clamping comes before the comparison: asking for 120 at volume 100 is no change and sends no
  // event.
  int v = std::clamp(asked, 0, 100);
  if (v == volume_) return {};
  volume_ = v;
  return {{kSoundVolumeChanged, {}, v}};
}

void PlayerModel::SetPosition(int asked) {
  position_ = current_.Valid() ? std::clamp(asked, 0, TrackOf(current_).duration) : 0;
}

}  // namespace standin
