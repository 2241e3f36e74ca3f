#include "agent/shell/PlayerFollowing.h"

#include "agent/media/MediaSessionView.h"
#include "agent/player/CITunesCOM.h"
#include "agent/player/PlayerThread.h"
#include "agent/shell/Agent.h"
#include "common/DiagnosticsLog.h"
#include "common/win/WindowTimer.h"

namespace plk {

namespace {

// Whether iTunes is attached, as the player thread last published it.
bool ITunesAttached() { return TheAgent().view.attached; }

// Automatic follows the session only without iTunes: not before start-up's connection has been
// tried, so that an iTunes that is there is never preceded by the session's thread.
void Follow() {
  Agent& agent = TheAgent();
  if (agent.media->Choice() == PlayerChoice::Automatic && !agent.startupConnectTold) return;
  agent.media->FollowFor(ITunesAttached());
}

}  // namespace

void FollowPlayerSetting() {
  Agent& agent = TheAgent();
  if (!agent.media) return;
  agent.media->UseSettings(agent.settings);
  Follow();
  if (agent.media->Choice() == PlayerChoice::Automatic)
    StartTimer(agent.mainWindow, IDT_PLAYERWATCH, kPlayerWatchMs, "media", "player-watch-timer-not-set");
  else
    StopTimer(agent.mainWindow, IDT_PLAYERWATCH);
  ShowTrackInTray();
}

void WatchForITunes() {
  Agent& agent = TheAgent();
  if (!agent.player || !agent.media || agent.media->Choice() != PlayerChoice::Automatic) return;
  if (!ITunesAttached() && FindWindowW(L"iTunes", nullptr)) {
    // Handed to the player thread; its answer (WM_PLAYERCHANGED) moves the agent over to iTunes.
    const bool posted = agent.player->Post(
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
  ShowTrackInTray();
}

void OnPlayerFollowed() {
  Agent& agent = TheAgent();
  if (agent.media) Follow();
}

void OnMediaSessionNews() {
  Agent& agent = TheAgent();
  if (!agent.media) return;
  agent.media->OnNews(ITunesAttached());
  ShowTrackInTray();
}

}  // namespace plk
