#include "agent/shell/PlayerFollowing.h"

#include "agent/media/MediaSessionView.h"
#include "agent/shell/Agent.h"
#include "common/DiagnosticsLog.h"

namespace plk {

void FollowPlayerSetting() {
  Agent& agent = TheAgent();
  if (!agent.media) return;
  agent.media->UseSettings(agent.settings);
  agent.media->FollowFor(agent.bridge && agent.bridge->Attached());
  if (agent.media->Choice() == PlayerChoice::Automatic)
    SetTimer(agent.mainWindow, IDT_PLAYERWATCH, kPlayerWatchMs, nullptr);
  else
    KillTimer(agent.mainWindow, IDT_PLAYERWATCH);
  ShowTrackInTray();
}

void WatchForITunes() {
  Agent& agent = TheAgent();
  if (!agent.bridge || !agent.media || agent.media->Choice() != PlayerChoice::Automatic) return;
  if (!agent.bridge->Attached() && FindWindowW(L"iTunes", nullptr)) {
    Log("connect", L"iTunes has started: following it instead of the media session");
    agent.bridge->Connect(false);
    const bool connected = agent.bridge->IsConnected();
    LogF("connect", L"%ls", connected ? L"connected to iTunes" : L"not connected to iTunes");
    agent.tray.ShowConnectionState(connected, agent.settings.ShowInTray);
  }
  // iTunes attached: the session is let go of; iTunes gone: it is followed again.
  agent.media->FollowFor(agent.bridge->Attached());
  ShowTrackInTray();
}

void OnMediaSessionNews() {
  Agent& agent = TheAgent();
  if (!agent.media || !agent.bridge) return;
  agent.media->OnNews(agent.bridge->Attached());
  ShowTrackInTray();
}

}  // namespace plk
