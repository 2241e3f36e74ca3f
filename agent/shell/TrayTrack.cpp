// What the tray tooltip tells beside the connection state: the playing track, and the sleep
// timer's minutes left, counted down once a minute while it runs.
#include "agent/shell/Agent.h"
#include "agent/shell/TrayTooltip.h"
#include "common/win/WindowTimer.h"

namespace plk {

void Agent::ShowTrackInTray() {
  const PlayerView& view = player_.view();
  MediaSessionView* media = player_.media();
  std::wstring track = view.attached ? TrackTooltipLine(view.snapshot.name, view.snapshot.artist) : std::wstring();
  // Other players: the tooltip says whose track it is.
  std::wstring followed;
  if (media && media->Active(view.attached) && media->HasSession()) {
    followed = media->AppName();
    track = TrackTooltipLine(media->Snapshot().name, media->Snapshot().artist);
  }
  int32_t minutes = 0;
  if (sleep_.countdown().Running()) minutes = MinutesLeft(sleep_.countdown().MsLeft(GetTickCount64()), sleep_.minuteMs());
  tray_.ShowDetail(track, minutes, followed);
}

void Agent::FollowSleepTimerInTray() {
  StopTimer(mainWindow_, IDT_TRAYMINUTE);
  // Started with the countdown, the ticks fall on its whole minutes.
  if (sleep_.countdown().Running()) StartTimer(mainWindow_, IDT_TRAYMINUTE, sleep_.minuteMs(), "tray", "tray-timer-not-set");
  ShowTrackInTray();
}

void Agent::OnTrayMinute() {
  if (!sleep_.countdown().Running()) StopTimer(mainWindow_, IDT_TRAYMINUTE);
  ShowTrackInTray();
}

}  // namespace plk
