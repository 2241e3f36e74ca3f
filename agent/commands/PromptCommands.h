#pragma once
// The commands that answer through the input prompt or act on ratings and tags: the sleep timer,
// the ten rating commands and the tags editor, with what they reach in the agent.
#include <windows.h>

#include <functional>

#include "agent/commands/SleepCountdown.h"
#include "common/CommandId.h"
#include "common/Settings.h"

namespace plk {

class CITunesCOM;
class PlayerThread;
class InputPrompt;
class OsdWindow;

// IDT_SLEEP: the main window's sleep timer.
constexpr UINT_PTR IDT_SLEEP = 1320;

// The sleep timer runs on the main thread and reaches iTunes through `player`; the rating and tag
// commands run on the player thread with its `bridge`.
struct PromptCommandContext {
  HWND mainWindow = nullptr;
  CITunesCOM* bridge = nullptr;   // on the player thread
  PlayerThread* player = nullptr;  // on the main thread
  OsdWindow* osd = nullptr;
  SleepCountdown* sleepCountdown = nullptr;  // the sleep timer's, kept by StartSleepTimer and StopSleepTimer
  InputPrompt* prompt = nullptr;
  Settings* settings = nullptr;  // the master copy: it keeps the sleep timer's last answers
  std::function<void()> sleepTimerChanged;    // armed, re-armed or stopped (the tray's tooltip counts down)
  // Milliseconds to a sleep-timer minute: 60000, shorter only in tests.
  UINT sleepMinuteMs = 60000;
  // The token and shutdown calls of the sleep timer's last action; tests put their own here.
  std::function<bool()> requestShutdown;
};

// Runs the command if its row says it runs with the prompt (Prompt::Context or Prompt::Asks);
// false for any other id.
bool RunPromptCommand(PromptCommandContext& context, CommandId id);

// The rating of iTunes' current track; nothing is written when not attached or there is no track.
void SetTrackRating(CITunesCOM& bridge, int32_t rating);

// The sleep timer on the main window: armed for `minutes` (restarting a running countdown), or
// stopped; both keep the context's sleep countdown.
void StartSleepTimer(PromptCommandContext& context, int32_t minutes);
void StopSleepTimer(PromptCommandContext& context);
// IDT_SLEEP fired.
void OnSleepTimer(PromptCommandContext& context);

// Enables the shutdown privilege, asks Windows to shut down at once (applications not forced,
// no restart) and disables the privilege again; false when any step fails.
bool RequestSystemShutdown();

}  // namespace plk
