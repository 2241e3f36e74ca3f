#include "agent/commands/DispatchCommand.h"

#include <array>
#include <exception>

#include "agent/commands/Commands.h"
#include "agent/commands/MediaSessionCommands.h"
#include "agent/player/CITunesCOM.h"
#include "common/CommandTable.h"
#include "common/DiagnosticsLog.h"

namespace plk {

namespace {

// The function of every command that runs on its own (Prompt::None in its row), by id; the
// commands that run with the input prompt go to the context's runPromptCommand instead.
struct CommandFunction {
  CommandId id;
  bool (*run)(CommandContext&);
};

constexpr CommandFunction kCommandFunctions[] = {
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

using RunFunction = bool (*)(CommandContext&);

constexpr std::array<RunFunction, kCommandCount> FunctionsById() {
  std::array<RunFunction, kCommandCount> run{};
  for (const CommandFunction& f : kCommandFunctions) run[static_cast<int>(f.id)] = f.run;
  return run;
}

// A hotkey's number indexes this directly: each command that runs on its own has one function,
// and no command that runs with the prompt has one.
constexpr bool OneFunctionPerOwnCommand() {
  int count[kCommandCount] = {};
  for (const CommandFunction& f : kCommandFunctions) {
    if (!f.run || CommandWithId(f.id).prompt != Prompt::None) return false;
    ++count[static_cast<int>(f.id)];
  }
  for (const CommandInfo& row : kCommands)
    if (count[static_cast<int>(row.id)] != (row.prompt == Prompt::None ? 1 : 0)) return false;
  return true;
}
static_assert(OneFunctionPerOwnCommand(),
              "kCommandFunctions must name every command whose row says Prompt::None exactly once, and no other");

constexpr std::array<RunFunction, kCommandCount> kRunById = FunctionsById();

bool Run(CommandContext& context, const CommandInfo& command) {
  if (command.prompt != Prompt::None) return context.runPromptCommand && context.runPromptCommand(command.id);
  return kRunById[static_cast<int>(command.id)](context);
}

// "iTunes Not Connected" for a key that would do nothing: at most once in this long, so that a
// held or repeated key shows it once.
constexpr unsigned long long kNotConnectedSpacingMs = 3000;

void TellNotConnected(CommandContext& context, CommandId id) {
  const CITunesCOM& bridge = *context.bridge;
  const Needs needs = CommandWithId(id).needs;
  const bool missing = (needs == Needs::Connection && !bridge.Attached()) ||
                       (needs == Needs::Window && !bridge.ITunesWindow());
  if (!missing || !context.notConnectedShownAt) return;
  const unsigned long long now = GetTickCount64();
  unsigned long long& last = *context.notConnectedShownAt;
  if (last != 0 && now - last < kNotConnectedSpacingMs) return;
  last = now;
  context.bridge->ShowOnOsd(L"iTunes Not Connected", false);
}

void CloseNavigationGuard(CommandContext& context) {
  *context.navReady = false;
  SetTimer(context.mainWindow, IDT_NAVREADY, static_cast<UINT>(context.settings->CommandInterval), nullptr);
}

}  // namespace

void DispatchCommand(CommandContext& context, int commandId) {
  if (commandId < 0 || commandId >= kCommandCount) return;
  const CommandInfo& row = CommandWithId(static_cast<CommandId>(commandId));
  const wchar_t* name = row.toolName;
  if (row.guard != Guard::None && !*context.navReady) {
    LogF("command", L"%ls dropped: track navigation is closed for a moment", name);
    return;
  }
  // Other players: while the media session is the active source, it takes the command.
  if (RunWithMediaSession(context, row.id)) {
    if (row.guard == Guard::Always) CloseNavigationGuard(context);
    return;
  }
  LogF("command", L"%ls", name);
  TellNotConnected(context, row.id);
  bool acted = false;
  context.bridge->Exclusively([&] {
    // A command that fails on its way ends there; the agent runs on.
    try {
      acted = Run(context, row);
    } catch (const std::exception& e) {
      LogF("command", L"%ls ended by an error: %hs", name, e.what());
    } catch (...) {
      LogF("command", L"%ls ended by an error", name);
    }
  });
  if (row.guard == Guard::Always || (row.guard == Guard::IfStarted && acted)) CloseNavigationGuard(context);
}

void OpenNavigationGuard(CommandContext& context) {
  KillTimer(context.mainWindow, IDT_NAVREADY);
  *context.navReady = true;
}

}  // namespace plk
