// What the tray tooltip tells beside the connection state: the playing track, and the sleep
// timer's minutes left, counted down once a minute while it runs.
#include "agent/shell/Agent.h"
#include "agent/shell/TrayTooltip.h"
#include "common/win/WindowTimer.h"

namespace plk {

void ShowTrackInTray() {
  Agent& agent = TheAgent();
  const PlayerView& view = agent.view;
  std::wstring track = view.attached ? TrackTooltipLine(view.snapshot.name, view.snapshot.artist) : std::wstring();
  // Other players: the tooltip says whose track it is.
  std::wstring followed;
  if (agent.media && agent.media->Active(view.attached) && agent.media->HasSession()) {
    followed = agent.media->AppName();
    track = TrackTooltipLine(agent.media->Snapshot().name, agent.media->Snapshot().artist);
  }
  int32_t minutes = 0;
  if (agent.sleepCountdown.Running()) minutes = MinutesLeft(agent.sleepCountdown.MsLeft(GetTickCount64()), agent.sleepMinuteMs);
  agent.tray.ShowDetail(track, minutes, followed);
}

void FollowSleepTimerInTray() {
  Agent& agent = TheAgent();
  StopTimer(agent.mainWindow, IDT_TRAYMINUTE);
  // Started with the countdown, the ticks fall on its whole minutes.
  if (agent.sleepCountdown.Running()) StartTimer(agent.mainWindow, IDT_TRAYMINUTE, agent.sleepMinuteMs, "tray", "tray-timer-not-set");
  ShowTrackInTray();
}

void OnTrayMinute() {
  Agent& agent = TheAgent();
  if (!agent.sleepCountdown.Running()) StopTimer(agent.mainWindow, IDT_TRAYMINUTE);
  ShowTrackInTray();
}

}  // namespace plk
