#include "agent/shell/PlayerFollowing.h"

#include "agent/media/MediaSessionView.h"
#include "agent/player/CITunesCOM.h"
#include "agent/player/PlayerThread.h"
#include "agent/shell/PlayerLink.h"
#include "common/DiagnosticsLog.h"
#include "common/win/WindowTimer.h"

namespace plk {

// Automatic follows the session only without iTunes: not before start-up's connection has been
// tried, so that an iTunes that is there is never preceded by the session's thread.
void PlayerLink::Follow() {
  if (media_->Choice() == PlayerChoice::Automatic && !startupConnectTold_) return;
  media_->FollowFor(ITunesAttached());
}

bool PlayerLink::FollowSetting(const Settings& settings, HWND mainWindow) {
  if (!media_) return false;
  media_->UseSettings(settings);
  Follow();
  if (media_->Choice() == PlayerChoice::Automatic)
    StartTimer(mainWindow, IDT_PLAYERWATCH, kPlayerWatchMs, "media", "player-watch-timer-not-set");
  else
    StopTimer(mainWindow, IDT_PLAYERWATCH);
  return true;
}

bool PlayerLink::WatchForITunes() {
  if (!player_ || !media_ || media_->Choice() != PlayerChoice::Automatic) return false;
  if (!ITunesAttached() && FindWindowW(L"iTunes", nullptr)) {
    // Handed to the player thread; its answer (WM_PLAYERCHANGED) moves the agent over to iTunes.
    const bool posted = player_->Post(
        [](CITunesCOM& bridge) {
          if (bridge.Attached()) return;
          LogEvent(LogLevel::Info, "connect", "player-followed", L"iTunes has started: following it instead of the media session");
          bridge.Connect(false);
        },
        true);
    if (!posted) LogEvent(LogLevel::Warning, "connect", "player-connect-waits", L"the connect to a started iTunes waits: too much waits for iTunes");
  }
  // iTunes attached: the session is let go of; iTunes gone: it is followed again.
  Follow();
  return true;
}

bool PlayerLink::OnMediaSessionNews() {
  if (!media_) return false;
  media_->OnNews(ITunesAttached());
  return true;
}

}  // namespace plk
