#include "agent/commands/DispatchCommand.h"

#include <array>
#include <exception>
#include <memory>

#include "agent/commands/CommandFunctions.h"
#include "agent/commands/Commands.h"
#include "agent/commands/MediaSessionCommands.h"
#include "agent/player/CITunesCOM.h"
#include "agent/player/PlayerThread.h"
#include "common/CommandTable.h"
#include "common/DiagnosticsLog.h"
#include "common/win/PostOrLog.h"
#include "common/win/WindowTimer.h"

namespace plk {

namespace {

using RunFunction = bool (*)(CommandContext&);

// The function of every command that runs on its own (Prompt::None in its row), by id; the
// commands that run with the input prompt go to the context's runPromptCommand instead.
constexpr CommandFunction<RunFunction> kCommandFunctions[] = {
    {CommandId::PlayPause, PlayPauseCommand},
    {CommandId::PreviousTrack, PreviousTrackCommand},
    {CommandId::NextTrack, NextTrackCommand},
    {CommandId::ShowCurrent, ShowCurrentCommand},
    {CommandId::Quit, QuitCommand},
    {CommandId::NextArtist, NextArtistCommand},
    {CommandId::PrevArtist, PrevArtistCommand},
    {CommandId::NextAlbum, NextAlbumCommand},
    {CommandId::PrevAlbum, PrevAlbumCommand},
    {CommandId::VolumeUp, VolumeUpCommand},
    {CommandId::VolumeDown, VolumeDownCommand},
    {CommandId::VolumeMute, VolumeMuteCommand},
    {CommandId::ToggleShuffle, ToggleShuffleCommand},
    {CommandId::RepeatMode, RepeatModeCommand},
    {CommandId::FastForward, FastForwardCommand},
    {CommandId::Rewind, RewindCommand},
    {CommandId::ShowHide, ShowHideCommand},
    {CommandId::ClearSearch, ClearSearchCommand},
    {CommandId::ShowSettings, ShowSettingsCommand},
    {CommandId::UpdateIPod, UpdateIPodCommand},
    {CommandId::CopySongInfo, CopySongInfoCommand},
    {CommandId::QuickPlaylist, QuickPlaylistCommand},
};

// A hotkey's number indexes this directly: each command that runs on its own has one function,
// and no command that runs with the prompt has one.
static_assert(NamesEachOnce(kCommandFunctions, [](const CommandInfo& row) { return row.prompt == Prompt::None; }),
              "kCommandFunctions must name every command whose row says Prompt::None exactly once, and no other");

constexpr std::array<RunFunction, kCommandCount> kRunById = FunctionsById(kCommandFunctions);

bool Run(CommandContext& context, const CommandInfo& command) {
  if (command.prompt != Prompt::None) return context.runPromptCommand && context.runPromptCommand(command.id);
  return kRunById[static_cast<int>(command.id)](context);
}

// "iTunes Not Connected" for a key that would do nothing, and "iTunes Not Responding" for one
// pressed while a call has waited too long: at most once in this long, so that a held or
// repeated key shows it once.
constexpr unsigned long long kNoticeSpacingMs = 3000;

// Pressed while iTunes has left a call unanswered this long, a player command is not queued
// behind it (it would run long after the press, if ever) but dropped with a notice.
constexpr DWORD kNotRespondingMs = 1000;

void Notice(CommandContext& context, NoticeStamp* shown, const wchar_t* text) {
  // Never with visual feedback off: nothing is shown then, and the spacing is not used up.
  if (!shown || !context.showText || !context.settings->VisualFeedback) return;
  if (!shown->Take(GetTickCount64(), kNoticeSpacingMs)) return;
  context.showText(text);
}

void TellNotConnected(CommandContext& context, CommandId id) {
  const Needs needs = CommandWithId(id).needs;
  const bool missing = (needs == Needs::Connection && !context.attached) ||
                       (needs == Needs::Window && !context.playerWindowKnown);
  if (missing) Notice(context, context.notConnectedShown, L"iTunes Not Connected");
}

void CloseNavigationGuard(CommandContext& context) {
  context.navigation->Close();
  StartTimer(context.mainWindow, IDT_NAVREADY, static_cast<UINT>(context.settings->CommandInterval), "command",
             "navigation-timer-not-set");
}

bool RunRow(CommandContext& context, const CommandInfo& row) {
  // A command that fails on its way ends there; the agent runs on.
  try {
    return Run(context, row);
  } catch (const std::exception& e) {
    LogEvent(LogLevel::Error, "command", "command-failed", FormatText(L"%hs: ended by an error: %hs", row.configKey, e.what()));
  } catch (...) {
    LogEvent(LogLevel::Error, "command", "command-failed", FormatText(L"%hs: ended by an error", row.configKey));
  }
  return false;
}

}  // namespace

void DispatchCommand(CommandContext& context, int commandId) {
  if (commandId < 0 || commandId >= kCommandCount) return;
  const CommandInfo& row = CommandWithId(static_cast<CommandId>(commandId));
  // Each of a command's events names it first by its key under <hotkeys> ("NextTrack", or
  // "NextTrack: why"), which readers of the log match on; what follows the colon is for people.
  const std::wstring name = FormatText(L"%hs", row.configKey);
  if (row.guard != Guard::None && !context.navigation->open()) {
    LogEvent(LogLevel::Info, "command", "command-dropped-navigation-closed", FormatText(L"%ls: dropped, track navigation is closed for a moment", name.c_str()));
    return;
  }
  // Other players: while the media session is the active source, it takes the command.
  if (RunWithMediaSession(context, row.id)) {
    if (row.guard == Guard::Always) CloseNavigationGuard(context);
    return;
  }
  // What needs no iTunes runs here at once, whatever iTunes is doing; so does everything when
  // the bridge is on this thread (a benchmark, a test).
  const bool here = row.needs == Needs::Nothing;
  if (here || !context.player) {
    LogEvent(LogLevel::Info, "command", "command-run", name);
    const bool acted = here ? RunRow(context, row) : RunPlayerCommand(context, commandId);
    if (row.guard == Guard::Always || (row.guard == Guard::IfStarted && acted)) CloseNavigationGuard(context);
    return;
  }
  if (const DWORD waited = PlayerThread::CallWaitingMs(); waited > kNotRespondingMs) {
    LogEvent(LogLevel::Warning, "command", "command-dropped-player-busy", FormatText(L"%ls: dropped, iTunes has not answered a call for %lu ms", name.c_str(), static_cast<unsigned long>(waited)));
    Notice(context, context.notRespondingShown, L"iTunes Not Responding");
    return;
  }
  TellNotConnected(context, row.id);
  // The command runs on the player thread with a copy of the settings as they are now.
  const HWND mainWindow = context.mainWindow;
  auto settings = std::make_shared<Settings>(*context.settings);
  const auto promptOnPlayer = context.runPromptCommandOnPlayer;
  TrackKeyStamp* const trackKey = row.shows == Shows::Track ? context.trackKey : nullptr;
  const bool posted = context.player->Post([&row, mainWindow, settings, promptOnPlayer, trackKey](CITunesCOM& bridge) {
    // Before its calls: iTunes' event with the new track follows them.
    if (trackKey) trackKey->Stamp(GetTickCount64());
    CommandContext onPlayer;
    onPlayer.mainWindow = mainWindow;
    onPlayer.bridge = &bridge;
    onPlayer.settings = settings.get();
    if (promptOnPlayer)
      onPlayer.runPromptCommand = [&](CommandId id) { return promptOnPlayer(bridge, *settings, id); };
    const bool acted = RunPlayerCommand(onPlayer, static_cast<int>(row.id));
    if (row.guard == Guard::IfStarted && acted)
      PostOrLog(mainWindow, WM_PLAYERCOMMANDDONE, static_cast<WPARAM>(row.id), 1, "command", "command-done-not-posted");
  });
  if (!posted) {
    LogEvent(LogLevel::Warning, "command", "command-dropped-queue-full", FormatText(L"%ls: dropped, %u commands wait for iTunes already", name.c_str(),
         static_cast<unsigned>(PlayerThread::kQueueLimit)));
    return;
  }
  LogEvent(LogLevel::Info, "command", "command-run", name);
  // A walk closes the guard once it has started a track (WM_PLAYERCOMMANDDONE); the others now.
  if (row.guard == Guard::Always) CloseNavigationGuard(context);
}

bool RunPlayerCommand(CommandContext& context, int commandId) {
  if (commandId < 0 || commandId >= kCommandCount || !context.bridge) return false;
  const CommandInfo& row = CommandWithId(static_cast<CommandId>(commandId));
  bool acted = false;
  context.bridge->Exclusively([&] { acted = RunRow(context, row); });
  return acted;
}

void OnPlayerCommandDone(CommandContext& context, WPARAM commandId, LPARAM acted) {
  if (commandId >= static_cast<WPARAM>(kCommandCount) || !acted) return;
  if (CommandWithId(static_cast<CommandId>(commandId)).guard == Guard::IfStarted) CloseNavigationGuard(context);
}

void OpenNavigationGuard(CommandContext& context) {
  StopTimer(context.mainWindow, IDT_NAVREADY);
  context.navigation->Open();
}

}  // namespace plk
