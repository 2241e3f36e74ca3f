#pragma once
// What a command works with: the agent's main window, its player bridge and settings, the
// navigation guard and the notices' stamps, and the few agent-wide actions a command may ask for:
// nothing else of the agent is within a command's reach. The agent shell fills
// one for every hotkey press, on the main thread; the dispatcher fills the one a player command
// runs with on the player thread (its bridge, a copy of the settings).
#include <windows.h>

#include <functional>

#include "agent/commands/NavigationGuard.h"
#include "agent/commands/NoticeStamp.h"
#include "agent/commands/TrackKeyStamp.h"
#include "common/CommandId.h"
#include "common/Settings.h"

namespace plk {

class CITunesCOM;
class MediaSessionView;
class PlayerThread;
struct TrackSnapshot;

struct CommandContext {
  HWND mainWindow = nullptr;
  // On the player thread: the bridge, never null there. On the main thread: null.
  CITunesCOM* bridge = nullptr;
  MediaSessionView* media = nullptr;  // main thread: the media session's side; null: iTunes only
  Settings* settings = nullptr;  // the master settings (main thread), or the command's copy
  // Main thread only: where player commands go, what it knows of the player, the guard.
  PlayerThread* player = nullptr;
  bool attached = false;  // as last published by the player thread
  bool playerWindowKnown = false;
  const TrackSnapshot* lastSnapshot = nullptr;  // the track as last read (Copy Song Info)
  NavigationGuard* navigation = nullptr;  // the track-navigation guard
  // When "iTunes Not Connected" was last shown, so that a held key does not keep the display up.
  NoticeStamp* notConnectedShown = nullptr;
  // When "iTunes Not Responding" was last shown, the same way.
  NoticeStamp* notRespondingShown = nullptr;
  // Stamped on the player thread as a command that brings a track runs there (Shows::Track).
  TrackKeyStamp* trackKey = nullptr;
  // Shows a text on the display (main thread).
  std::function<void(const wchar_t* text)> showText;
  std::function<void()> requestExit;
  void (*startSettingsTool)() = nullptr;
  // The sleep timer, rating and tag commands (PromptCommands.h), which reach the input prompt:
  // on the thread the command runs on.
  std::function<bool(CommandId)> runPromptCommand;
  // Main thread: how the player thread runs a prompt command with its bridge and the copy of the
  // settings (becomes runPromptCommand there).
  std::function<bool(CITunesCOM& bridge, Settings& settings, CommandId id)> runPromptCommandOnPlayer;
};

}  // namespace plk
