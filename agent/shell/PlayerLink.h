#pragma once
// The main thread's link to the players: the player thread, which owns the bridge to iTunes (the
// main thread never calls iTunes), the player as it last published itself, the media session's
// side for other players, and what the commands keep between presses (the navigation guard, when
// each notice was last shown, when a command that brings a track last ran).
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>

#include "agent/commands/NavigationGuard.h"
#include "agent/commands/NoticeStamp.h"
#include "agent/commands/TrackKeyStamp.h"
#include "agent/media/MediaSessionView.h"
#include "agent/player/PlayerThread.h"
#include "common/Settings.h"

namespace plk {

class OsdWindow;

class PlayerLink {
 public:
  PlayerLink() = default;
  PlayerLink(const PlayerLink&) = delete;
  PlayerLink& operator=(const PlayerLink&) = delete;

  // The player thread with the bridge, which starts with the settings and shows on `osd` (which
  // must outlive the thread); false when the thread did not start.
  bool Start(HWND mainWindow, OsdWindow& osd, const Settings& settings);
  // The thread lets go of iTunes within `ms`; one stuck in a call to a hung iTunes is left
  // behind with its object.
  void Stop(DWORD ms);
  // Null before Start and after Stop.
  PlayerThread* thread() const { return player_.get(); }

  // The input prompt's wait for its answer: on the player thread it serves iTunes' calls and
  // follows its events; on the main thread (the sleep timer's) a new track is held until the
  // prompt is answered.
  void WaitForAnswer(HANDLE done);

  // The player as last published (WM_PLAYERCHANGED), taken from the thread by TakeView.
  const PlayerView& view() const { return view_; }
  void TakeView() { view_ = player_->View(); }
  // Whether the first connection's outcome has come back (or none was asked for).
  bool startupConnectTold() const { return startupConnectTold_; }
  void MarkStartupConnectTold() { startupConnectTold_ = true; }

  // Other players: Windows' media session (setting Player), null until StartMedia.
  MediaSessionView* media() const { return media_.get(); }
  void StartMedia(HWND mainWindow, OsdWindow& osd, std::function<void()> trackChanged);
  void StopMedia() {
    if (media_) media_->Stop();
  }
  // Which player is followed (PlayerFollowing.cpp). After the settings changed: arms or disarms
  // the watch for iTunes on `mainWindow`. The watch's tick: connects to an iTunes that has
  // started, and follows the session only while iTunes is not attached. The session's news
  // (WM_MEDIASESSION). Each false when there was nothing to follow, true when the tray's track
  // line may have changed.
  bool FollowSetting(const Settings& settings, HWND mainWindow);
  bool WatchForITunes();
  bool OnMediaSessionNews();
  // The player thread published a new state of iTunes: the session is let go of while iTunes is
  // attached, and followed again once it is not.
  void OnPlayerFollowed() {
    if (media_) Follow();
  }

  // What the commands keep between two presses, on the main thread.
  NavigationGuard& navigation() { return navigation_; }
  NoticeStamp& notConnectedShown() { return notConnectedShown_; }
  NoticeStamp& notRespondingShown() { return notRespondingShown_; }
  // Stamped on the player thread when a command the user asked for (a key or a menu item) that
  // brings a track runs: that track is its display, shown even over a full-screen program.
  TrackKeyStamp& trackKey() { return trackKey_; }

 private:
  bool ITunesAttached() const { return view_.attached; }
  void Follow();

  std::unique_ptr<PlayerThread> player_;
  PlayerView view_;
  bool startupConnectTold_ = false;
  // The prompt is up for a command of the main thread (the sleep timer): the player thread holds
  // a new track's display until it is answered.
  std::atomic<bool> promptUpOnMain_{false};
  std::unique_ptr<MediaSessionView> media_;
  NavigationGuard navigation_;
  NoticeStamp notConnectedShown_;
  NoticeStamp notRespondingShown_;
  TrackKeyStamp trackKey_;
};

}  // namespace plk
