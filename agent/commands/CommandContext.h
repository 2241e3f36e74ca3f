#pragma once
// What a command works with: the agent's main window, its player bridge and master settings,
// the navigation guard, and the few agent-wide actions a command may ask for. The agent shell
// fills one for every hotkey press.
#include <windows.h>

#include <functional>

#include "common/CommandId.h"
#include "common/Settings.h"

namespace plk {

class CITunesCOM;
class MediaSessionView;

struct CommandContext {
  HWND mainWindow = nullptr;
  CITunesCOM* bridge = nullptr;  // never null while commands run
  MediaSessionView* media = nullptr;  // the media session's side; null: iTunes only
  Settings* settings = nullptr;  // the master settings
  bool* navReady = nullptr;      // the track-navigation guard
  // When "iTunes Not Connected" was last shown (GetTickCount64), so that a held key does not
  // keep the display up; 0 before the first time.
  unsigned long long* notConnectedShownAt = nullptr;
  void (*requestExit)() = nullptr;
  void (*startSettingsTool)() = nullptr;
  // The sleep timer, rating and tag commands (PromptCommands.h), which reach the input prompt.
  std::function<bool(CommandId)> runPromptCommand;
};

}  // namespace plk
