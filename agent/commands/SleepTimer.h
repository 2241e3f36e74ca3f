#pragma once
// The sleep timer: after a chosen number of minutes the agent pauses iTunes, quits it, or quits
// it and shuts Windows down. The questions and the expiry are decided here; what they act on
// (the prompt, the OSD, the main window's timer, iTunes, the system's shutdown) comes through
// SleepTimerPorts, so that the dialogue and the expiry run in tests without any of them.
#include <cstdint>
#include <string>

#include "agent/osd/PromptItem.h"

namespace plk {

// The actions, by SleepTimerAction; any other value acts as shutdown.
constexpr int32_t kSleepPause = 0;
constexpr int32_t kSleepCloseITunes = 1;
constexpr int32_t kSleepShutdown = 2;

constexpr int32_t kSleepMinMinutes = 1;
constexpr int32_t kSleepMaxMinutes = 120;

class SleepTimerPorts {
 public:
  virtual ~SleepTimerPorts() = default;
  // The input prompt: the index Enter was pressed on, or -1.
  virtual int32_t Ask(const PromptRequest& request) = 0;
  // A text on the OSD, without art.
  virtual void Show(const std::wstring& text) = 0;
  // The timer on the agent's main window, and its countdown.
  virtual bool Running() const = 0;
  virtual void Start(int32_t minutes) = 0;
  virtual void Stop() = 0;
  // iTunes.
  virtual bool Connected() const = 0;
  virtual void Pause() = 0;
  // Quits iTunes and lets the tray show the connection state; the agent runs on.
  virtual void QuitITunes() = 0;
  // Enables the shutdown privilege, asks Windows to shut down and disables the privilege again;
  // false when any step failed (the expiry then comes again one period later).
  virtual bool RequestShutdown() = 0;
};

// The SleepTimer command: the three questions, then set, reset or cancel. `minutes` and
// `action` are the master settings' SleepTimerMinutes and SleepTimerAction: offered, and kept.
void RunSleepTimerCommand(SleepTimerPorts& ports, int32_t& minutes, int32_t& action);

// The timer fired: the action of `action` (read now), then the timer stops, unless the
// shutdown request failed.
void RunSleepTimerExpiry(SleepTimerPorts& ports, int32_t action);

}  // namespace plk
