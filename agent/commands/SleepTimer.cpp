#include "agent/commands/SleepTimer.h"

namespace plk {

void RunSleepTimerCommand(SleepTimerPorts& ports, int32_t& minutes, int32_t& action) {
  PromptItem first[2];
  first[0].text = ports.Running() ? L"Reset" : L"Set";
  first[1].text = L"Cancel";
  const int32_t what = ports.Ask({L"Sleep Timer", first, 2, 0});
  if (what < 0) return;
  if (what == 1) {
    if (ports.Running()) ports.Show(L"Sleep Timer Cancelled");
    ports.Stop();
    return;
  }

  PromptItem howLong[2];
  howLong[0].text = L"?";
  howLong[0].kind = kPromptNumber;
  howLong[0].current = minutes;
  howLong[0].min = kSleepMinMinutes;
  howLong[0].max = kSleepMaxMinutes;
  howLong[1].text = L"Cancel";
  if (ports.Ask({L"How many minutes?", howLong, 2, 0}) != 0) return;
  minutes = howLong[0].current;

  static const std::wstring kActions[] = {L"Pause iTunes", L"Close iTunes", L"Shutdown Computer"};
  PromptItem type[1];
  type[0].kind = kPromptChoice;
  type[0].options = kActions;
  type[0].current = action >= kSleepPause && action <= kSleepShutdown ? action : kSleepShutdown;
  type[0].min = 0;
  type[0].max = 2;
  if (ports.Ask({L"Sleep Timer Type", type, 1, 0}) < 0) return;
  action = type[0].current;

  ports.Show(ports.Running() ? L"Sleep Timer Reset" : L"Sleep Timer Set");
  ports.Start(minutes);
}

void RunSleepTimerExpiry(SleepTimerPorts& ports, int32_t action) {
  if (action == kSleepPause) {
    // The expiry's own text stays up: the pause tells nothing the user does not hear.
    ports.Show(L"Sleep Timer pausing iTunes");
    if (ports.Connected()) ports.Pause();
  } else if (action == kSleepCloseITunes) {
    ports.Show(L"Sleep Timer shutting down iTunes");
    ports.QuitITunes();
  } else {
    ports.Show(L"Sleep Timer shutting down Windows");
    ports.QuitITunes();
    if (!ports.RequestShutdown()) return;
  }
  ports.Stop();
}

}  // namespace plk
