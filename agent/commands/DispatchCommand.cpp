#include "agent/commands/DispatchCommand.h"

#include <exception>
#include <memory>

#include "agent/commands/Commands.h"
#include "agent/player/CITunesCOM.h"
#include "agent/player/PlayerThread.h"
#include "common/CommandTable.h"
#include "common/DiagnosticsLog.h"

namespace plk {

namespace {

enum class Guard {
  None,       // always runs
  Always,     // dropped while the guard is closed; closes it after running, reached iTunes or not
  IfStarted,  // dropped while the guard is closed; closes it only when a track was started
};

struct DispatchRow {
  CommandId id;
  Guard guard;
  bool (*run)(CommandContext&);  // null: the command is not built yet and does nothing
};

// The sleep timer, rating and tag commands live with the input prompt.
template <CommandId id>
bool ViaPrompt(CommandContext& context) {
  return context.runPromptCommand && context.runPromptCommand(id);
}

// One row per CommandId, in id order. To add a command, put its function (declared in
// Commands.h) into its row; a row with nullptr is a command still to come and does nothing.
constexpr DispatchRow kDispatchTable[kCommandCount] = {
    {CommandId::PlayPause, Guard::None, PlayPauseCommand},
    {CommandId::PreviousTrack, Guard::Always, PreviousTrackCommand},
    {CommandId::NextTrack, Guard::Always, NextTrackCommand},
    {CommandId::ShowCurrent, Guard::None, ShowCurrentCommand},
    {CommandId::Quit, Guard::None, QuitCommand},
    {CommandId::NextArtist, Guard::IfStarted, NextArtistCommand},
    {CommandId::PrevArtist, Guard::IfStarted, PrevArtistCommand},
    {CommandId::NextAlbum, Guard::IfStarted, NextAlbumCommand},
    {CommandId::PrevAlbum, Guard::IfStarted, PrevAlbumCommand},
    {CommandId::VolumeUp, Guard::None, VolumeUpCommand},
    {CommandId::VolumeDown, Guard::None, VolumeDownCommand},
    {CommandId::VolumeMute, Guard::None, VolumeMuteCommand},
    {CommandId::ToggleShuffle, Guard::None, ToggleShuffleCommand},
    {CommandId::RateZero, Guard::None, ViaPrompt<CommandId::RateZero>},
    {CommandId::RateOne, Guard::None, ViaPrompt<CommandId::RateOne>},
    {CommandId::RateTwo, Guard::None, ViaPrompt<CommandId::RateTwo>},
    {CommandId::RateThree, Guard::None, ViaPrompt<CommandId::RateThree>},
    {CommandId::RateFour, Guard::None, ViaPrompt<CommandId::RateFour>},
    {CommandId::RateFive, Guard::None, ViaPrompt<CommandId::RateFive>},
    {CommandId::ShowRate, Guard::None, ViaPrompt<CommandId::ShowRate>},
    {CommandId::RepeatMode, Guard::None, RepeatModeCommand},
    {CommandId::FastForward, Guard::Always, FastForwardCommand},
    {CommandId::Rewind, Guard::Always, RewindCommand},
    {CommandId::ShowHide, Guard::None, ShowHideCommand},
    {CommandId::ClearSearch, Guard::None, ClearSearchCommand},
    {CommandId::ShowSettings, Guard::None, ShowSettingsCommand},
    {CommandId::SleepTimer, Guard::None, ViaPrompt<CommandId::SleepTimer>},
    {CommandId::SetRating, Guard::None, ViaPrompt<CommandId::SetRating>},
    {CommandId::RatingInc, Guard::None, ViaPrompt<CommandId::RatingInc>},
    {CommandId::RatingDec, Guard::None, ViaPrompt<CommandId::RatingDec>},
    {CommandId::UpdateIPod, Guard::None, UpdateIPodCommand},
    {CommandId::CopySongInfo, Guard::None, CopySongInfoCommand},
    {CommandId::Tag, Guard::None, ViaPrompt<CommandId::Tag>},
    {CommandId::QuickPlaylist, Guard::None, QuickPlaylistCommand},
};

// A hotkey's number indexes the table directly: a row out of place, or one missing (the rows
// after it would be value-initialised to PlayPause), would run another command than the one pressed.
constexpr bool RowsInIdOrder() {
  for (int i = 0; i < kCommandCount; ++i) {
    if (static_cast<int>(kDispatchTable[i].id) != i) return false;
  }
  return true;
}
static_assert(RowsInIdOrder(), "row i of kDispatchTable must be the command whose CommandId is i");

// What a command needs of iTunes to do anything at all.
enum class Needs {
  Nothing,     // works without iTunes (quit, the settings tool, the sleep timer, the clipboard's last track)
  Window,      // iTunes' main window
  Connection,  // the automation interface
};

Needs NeedsOf(CommandId id) {
  switch (id) {
    case CommandId::Quit:
    case CommandId::ShowSettings:
    case CommandId::SleepTimer:
    case CommandId::CopySongInfo:
      return Needs::Nothing;
    case CommandId::ShowHide:
    case CommandId::ClearSearch:
      return Needs::Window;
    default:
      return Needs::Connection;
  }
}

// "iTunes Not Connected" for a key that would do nothing, and "iTunes Not Responding" for one
// pressed while a call has waited too long: at most once in this long, so that a held or
// repeated key shows it once.
constexpr unsigned long long kNoticeSpacingMs = 3000;

// Pressed while iTunes has left a call unanswered this long, a player command is not queued
// behind it (it would run long after the press, if ever) but dropped with a notice.
constexpr DWORD kNotRespondingMs = 1000;

void Notice(CommandContext& context, unsigned long long* shownAt, const wchar_t* text) {
  // Never with visual feedback off: nothing is shown then, and the spacing is not used up.
  if (!shownAt || !context.showText || !context.settings->VisualFeedback) return;
  const unsigned long long now = GetTickCount64();
  if (*shownAt != 0 && now - *shownAt < kNoticeSpacingMs) return;
  *shownAt = now;
  context.showText(text);
}

void TellNotConnected(CommandContext& context, CommandId id) {
  const Needs needs = NeedsOf(id);
  const bool missing = (needs == Needs::Connection && !context.attached) ||
                       (needs == Needs::Window && !context.playerWindowKnown);
  if (missing) Notice(context, context.notConnectedShownAt, L"iTunes Not Connected");
}

void CloseNavigationGuard(CommandContext& context) {
  *context.navReady = false;
  SetTimer(context.mainWindow, IDT_NAVREADY, static_cast<UINT>(context.settings->CommandInterval), nullptr);
}

bool RunRow(CommandContext& context, const DispatchRow& row) {
  const wchar_t* name = CommandWithId(row.id).toolName;
  // A command that fails on its way ends there; the agent runs on.
  try {
    return row.run(context);
  } catch (const std::exception& e) {
    LogF("command", L"%ls ended by an error: %hs", name, e.what());
  } catch (...) {
    LogF("command", L"%ls ended by an error", name);
  }
  return false;
}

}  // namespace

void DispatchCommand(CommandContext& context, int commandId) {
  if (commandId < 0 || commandId >= kCommandCount) return;
  const DispatchRow& row = kDispatchTable[commandId];
  const wchar_t* name = CommandWithId(row.id).toolName;
  if (!row.run) {
    LogF("command", L"%ls: nothing to do", name);
    return;
  }
  if (row.guard != Guard::None && !*context.navReady) {
    LogF("command", L"%ls dropped: track navigation is closed for a moment", name);
    return;
  }
  // What needs no iTunes runs here at once, whatever iTunes is doing; so does everything when
  // the bridge is on this thread (a benchmark, a test).
  const bool here = NeedsOf(row.id) == Needs::Nothing;
  if (here || !context.player) {
    LogF("command", L"%ls", name);
    const bool acted = here ? RunRow(context, row) : RunPlayerCommand(context, commandId);
    if (row.guard == Guard::Always || (row.guard == Guard::IfStarted && acted)) CloseNavigationGuard(context);
    return;
  }
  if (const DWORD waited = PlayerThread::CallWaitingMs(); waited > kNotRespondingMs) {
    LogF("command", L"%ls dropped: iTunes has not answered a call for %lu ms", name, static_cast<unsigned long>(waited));
    Notice(context, context.notRespondingShownAt, L"iTunes Not Responding");
    return;
  }
  TellNotConnected(context, row.id);
  // The command runs on the player thread with a copy of the settings as they are now.
  const HWND mainWindow = context.mainWindow;
  auto settings = std::make_shared<Settings>(*context.settings);
  const auto promptOnPlayer = context.runPromptCommandOnPlayer;
  const bool posted = context.player->Post([&row, mainWindow, settings, promptOnPlayer](CITunesCOM& bridge) {
    CommandContext onPlayer;
    onPlayer.mainWindow = mainWindow;
    onPlayer.bridge = &bridge;
    onPlayer.settings = settings.get();
    if (promptOnPlayer)
      onPlayer.runPromptCommand = [&](CommandId id) { return promptOnPlayer(bridge, *settings, id); };
    const bool acted = RunPlayerCommand(onPlayer, static_cast<int>(row.id));
    if (row.guard == Guard::IfStarted && acted)
      PostMessageW(mainWindow, WM_PLAYERCOMMANDDONE, static_cast<WPARAM>(row.id), 1);
  });
  if (!posted) {
    LogF("command", L"%ls dropped: %u commands wait for iTunes already", name,
         static_cast<unsigned>(PlayerThread::kQueueLimit));
    return;
  }
  LogF("command", L"%ls", name);
  // A walk closes the guard once it has started a track (WM_PLAYERCOMMANDDONE); the others now.
  if (row.guard == Guard::Always) CloseNavigationGuard(context);
}

bool RunPlayerCommand(CommandContext& context, int commandId) {
  if (commandId < 0 || commandId >= kCommandCount || !context.bridge) return false;
  const DispatchRow& row = kDispatchTable[commandId];
  if (!row.run) return false;
  bool acted = false;
  context.bridge->Exclusively([&] { acted = RunRow(context, row); });
  return acted;
}

void OnPlayerCommandDone(CommandContext& context, WPARAM commandId, LPARAM acted) {
  if (commandId >= static_cast<WPARAM>(kCommandCount) || !acted) return;
  if (kDispatchTable[commandId].guard == Guard::IfStarted) CloseNavigationGuard(context);
}

void OpenNavigationGuard(CommandContext& context) {
  KillTimer(context.mainWindow, IDT_NAVREADY);
  *context.navReady = true;
}

}  // namespace plk
