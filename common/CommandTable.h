#pragma once
// The command table: one row per command holding every fact of it. The hotkey slots, the list
// position in the settings tool, the registration order, the order in config.xml, what the
// dispatch needs before running it, whether it needs the foreground, whether it runs with the
// input prompt, what it does with another player, and its line in the help's table all come from here; the checks below make a
// row that is missing or doubled in any of these orders fail to compile.
//
// Adding a command: its CommandId (CommandId.h), its row here, its function (agent/commands)
// and its entry in the dispatch's function table (DispatchCommand.cpp, or PromptCommands.cpp for
// a command that runs with the prompt), and its line in tests/common/fixtures/commands.txt.
// docs/contributing.md walks through one.
#include <array>
#include <cstdint>
#include <iterator>

#include "common/CommandId.h"
#include "common/HotkeyBinding.h"

namespace plk {

// What a command needs of iTunes to do anything at all; without it a press shows
// "iTunes Not Connected".
enum class Needs : uint8_t {
  Nothing,     // works without iTunes (quit, the settings tool, the sleep timer, the clipboard's last track)
  Window,      // iTunes' main window
  Connection,  // the automation interface
};

// The track-navigation guard (CommandInterval between two presses).
enum class Guard : uint8_t {
  None,       // always runs
  Always,     // dropped while the guard is closed; closes it after running, reached iTunes or not
  IfStarted,  // dropped while the guard is closed; closes it only when a track was started
};

// How a command is run.
enum class Prompt : uint8_t {
  None,     // by its own function in the dispatch's table
  Context,  // with the prompt commands' context (PromptCommands.cpp), showing no prompt
  Asks,     // with that context, asking through the input prompt or a box: dropped while one is up
};

// What the command's display is.
enum class Shows : uint8_t {
  Text,   // its own text (a volume bar, a state, a notice), or nothing
  Track,  // the track it brings (the next, the previous, the one it starts): that display shows
          // even over a full-screen program, as the key asked for it
};

// What a command does while the agent follows another player's media session instead of iTunes.
enum class WithSession : uint8_t {
  Session,      // works through the session (or from its track, or on its app's volume)
  Agent,        // the agent's own, whatever the player: runs as always
  Unavailable,  // needs iTunes: shows "Not available in APP"
};

struct CommandInfo {
  int slot;                      // index into HotkeyTable: the row's own index in kCommands
  CommandId id;                  // registration and dispatch number, list position in the tool
  const char* configKey;         // element name under <hotkeys> (ASCII), e.g. "PlayPause"
  const wchar_t* toolName;       // shown in the settings tool's list and the help, e.g. L"Play/Pause"
  HotkeyBinding defaultBinding;  // key 0 when the command has no hotkey by default
  int registerAt;                // position in the registration order: the earlier takes a shared combination
  int saveAt;                    // position under <hotkeys> in config.xml
  Needs needs;
  Guard guard;
  bool foreground;               // its action needs the foreground (a window of its own or iTunes')
  Prompt prompt;
  Shows shows;
  WithSession withSession;
  const char* help;              // its line in the help's table of commands (HTML)
  // A new fact of every command is a new member here, filled in every row.
};

namespace command_rows {
constexpr int32_t kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;
constexpr int32_t W = kModWin, WS = kModWin | kModShift, WCS = kModWin | kModCtrl | kModShift;

// The rows in slot order. The slot order is the order of the hotkey table in memory; ids differ
// from slots from ClearSearch on for twelve rows, which keeps the stored orders of the past.
//   slot, id, key, name, default binding, registerAt, saveAt,
//   needs, guard, foreground, prompt, shows, with another player's media session,
//   help
inline constexpr CommandInfo kCommands[] = {
    {0, CommandId::PlayPause, "PlayPause", L"Play/Pause", {'P', W}, 1, 1,
     Needs::Connection, Guard::None, false, Prompt::None, Shows::Track, WithSession::Session,
     "<a name=\"playback\"></a>Starts or pauses playback. When iTunes is paused afterwards, the display shows &quot;iTunes State: Paused&quot;."},
    {1, CommandId::PreviousTrack, "PreviousTrack", L"Previous Track", {kVkLeft, W}, 0, 0,
     Needs::Connection, Guard::Always, false, Prompt::None, Shows::Track, WithSession::Session,
     "Goes back to the previous track."},
    {2, CommandId::NextTrack, "NextTrack", L"Next Track", {kVkRight, W}, 2, 2,
     Needs::Connection, Guard::Always, false, Prompt::None, Shows::Track, WithSession::Session,
     "Skips to the next track."},
    {3, CommandId::ShowCurrent, "ShowCurrent", L"Show Current", {'C', W}, 4, 7,
     Needs::Connection, Guard::None, false, Prompt::None, Shows::Text, WithSession::Session,
     "Shows the current track on the display, with its album art."},
    {4, CommandId::Quit, "Quit", L"Quit", {'Q', W}, 3, 6,
     Needs::Nothing, Guard::None, false, Prompt::None, Shows::Text, WithSession::Agent,
     "Ends Plektra, quitting iTunes first when the Startup/Shutdown page says so."},
    {5, CommandId::NextArtist, "NextArtist", L"Next Artist", {'A', W}, 5, 8,
     Needs::Connection, Guard::IfStarted, false, Prompt::None, Shows::Track, WithSession::Unavailable,
     "<a name=\"navigation\"></a>Plays the next track by another artist."},
    {6, CommandId::PrevArtist, "PrevArtist", L"Previous Artist", {'A', WS}, 6, 9,
     Needs::Connection, Guard::IfStarted, false, Prompt::None, Shows::Track, WithSession::Unavailable,
     "Plays the first track of the previous artist."},
    {7, CommandId::NextAlbum, "NextAlbum", L"Next Album", {'Z', W}, 7, 10,
     Needs::Connection, Guard::IfStarted, false, Prompt::None, Shows::Track, WithSession::Unavailable,
     "Plays the next track from another album."},
    {8, CommandId::PrevAlbum, "PrevAlbum", L"Previous Album", {'Z', WS}, 8, 11,
     Needs::Connection, Guard::IfStarted, false, Prompt::None, Shows::Track, WithSession::Unavailable,
     "Plays the first track of the previous album."},
    {9, CommandId::VolumeUp, "VolumeUp", L"Volume Up", {kVkUp, W}, 9, 3,
     Needs::Connection, Guard::None, false, Prompt::None, Shows::Text, WithSession::Session,
     "<a name=\"volume\"></a>Raises iTunes' volume by one step and shows the volume bar."},
    {10, CommandId::VolumeDown, "VolumeDown", L"Volume Down", {kVkDown, W}, 10, 4,
     Needs::Connection, Guard::None, false, Prompt::None, Shows::Text, WithSession::Session,
     "Lowers iTunes' volume by one step and shows the volume bar."},
    {11, CommandId::VolumeMute, "VolumeMute", L"Volume Mute", {kVkDown, WS}, 11, 5,
     Needs::Connection, Guard::None, false, Prompt::None, Shows::Text, WithSession::Session,
     "Turns iTunes' mute on or off."},
    {12, CommandId::ToggleShuffle, "ToggleShuffle", L"Toggle Shuffle", {'S', W}, 12, 12,
     Needs::Connection, Guard::None, false, Prompt::None, Shows::Text, WithSession::Session,
     "<a name=\"shuffle\"></a>Turns shuffle of the current playlist on or off."},
    {13, CommandId::ClearSearch, "ClearSearch", L"Clear Search Box", {'X', W}, 13, 13,
     Needs::Window, Guard::None, false, Prompt::None, Shows::Text, WithSession::Unavailable,
     "Empties iTunes' search box, so that the whole library shows again."},
    {14, CommandId::RateZero, "RateZero", L"Rate Zero", {'0', W}, 14, 14,
     Needs::Connection, Guard::None, false, Prompt::Context, Shows::Text, WithSession::Unavailable,
     "<a name=\"rating\"></a>Removes the current track's rating."},
    {15, CommandId::RateOne, "RateOne", L"Rate One", {'1', W}, 15, 15,
     Needs::Connection, Guard::None, false, Prompt::Context, Shows::Text, WithSession::Unavailable,
     "Rates the current track one star."},
    {16, CommandId::RateTwo, "RateTwo", L"Rate Two", {'2', W}, 16, 16,
     Needs::Connection, Guard::None, false, Prompt::Context, Shows::Text, WithSession::Unavailable,
     "Rates the current track two stars."},
    {17, CommandId::RateThree, "RateThree", L"Rate Three", {'3', W}, 17, 17,
     Needs::Connection, Guard::None, false, Prompt::Context, Shows::Text, WithSession::Unavailable,
     "Rates the current track three stars."},
    {18, CommandId::RateFour, "RateFour", L"Rate Four", {'4', W}, 18, 18,
     Needs::Connection, Guard::None, false, Prompt::Context, Shows::Text, WithSession::Unavailable,
     "Rates the current track four stars."},
    {19, CommandId::RateFive, "RateFive", L"Rate Five", {'5', W}, 19, 19,
     Needs::Connection, Guard::None, false, Prompt::Context, Shows::Text, WithSession::Unavailable,
     "Rates the current track five stars."},
    {20, CommandId::ShowRate, "ShowRate", L"Show Rating", {'6', W}, 20, 20,
     Needs::Connection, Guard::None, false, Prompt::Context, Shows::Text, WithSession::Unavailable,
     "Shows the current track's rating."},
    {21, CommandId::RepeatMode, "RepeatMode", L"Repeat Mode", {'J', W}, 21, 21,
     Needs::Connection, Guard::None, false, Prompt::None, Shows::Text, WithSession::Session,
     "<a name=\"repeat\"></a>Moves the current playlist to the next repeat mode: off, one, all."},
    {22, CommandId::FastForward, "FastForward", L"Fast Forward", {kVkRight, WS}, 22, 22,
     Needs::Connection, Guard::Always, false, Prompt::None, Shows::Text, WithSession::Session,
     "Jumps 5 seconds forward in the track and shows where it now is, and the track's length: &quot;&raquo; 1:23 / 4:56&quot;."},
    {23, CommandId::Rewind, "Rewind", L"Rewind", {kVkLeft, WS}, 23, 23,
     Needs::Connection, Guard::Always, false, Prompt::None, Shows::Text, WithSession::Session,
     "Jumps 5 seconds back in the track and shows where it now is: &quot;&laquo; 1:18 / 4:56&quot;."},
    {24, CommandId::ShowHide, "ShowHide", L"Show/Hide iTunes", {'S', WS}, 24, 24,
     Needs::Window, Guard::None, true, Prompt::None, Shows::Text, WithSession::Unavailable,
     "Brings iTunes' window forward, or minimises it when it is in front."},
    {25, CommandId::ShowSettings, "ShowSettings", L"Show Settings", {'S', WCS}, 25, 25,
     Needs::Nothing, Guard::None, true, Prompt::None, Shows::Text, WithSession::Agent,
     "Opens Plektra Settings."},
    {26, CommandId::SleepTimer, "SleepTimer", L"Sleep Timer", {'X', WS}, 26, 26,
     Needs::Nothing, Guard::None, true, Prompt::Asks, Shows::Text, WithSession::Agent,
     "Sets, resets or cancels the sleep timer (see <a href=\"#prompt\">the input prompt</a>)."},
    {27, CommandId::SetRating, "SetRating", L"Set Rating", {'6', WS}, 27, 27,
     Needs::Connection, Guard::None, true, Prompt::Asks, Shows::Text, WithSession::Unavailable,
     "Asks for a rating for the current track, in half stars."},
    {28, CommandId::RatingInc, "RatingInc", L"Rating Increment", {0, 0}, 28, 28,
     Needs::Connection, Guard::None, false, Prompt::Context, Shows::Text, WithSession::Unavailable,
     "Raises the current track's rating by half a star."},
    {29, CommandId::RatingDec, "RatingDec", L"Rating Decrement", {0, 0}, 29, 29,
     Needs::Connection, Guard::None, false, Prompt::Context, Shows::Text, WithSession::Unavailable,
     "Lowers the current track's rating by half a star."},
    {30, CommandId::UpdateIPod, "UpdateIPod", L"Update iPod", {0, 0}, 30, 30,
     Needs::Connection, Guard::None, false, Prompt::None, Shows::Text, WithSession::Unavailable,
     "Asks iTunes to update a connected iPod."},
    {31, CommandId::CopySongInfo, "CopySongInfo", L"Copy Song Info", {0, 0}, 31, 31,
     Needs::Nothing, Guard::None, false, Prompt::None, Shows::Text, WithSession::Session,
     "Puts a text about the current track on the clipboard, made from the &quot;Copy Song Info format&quot; on the <a href=\"misc.htm\">Miscellaneous Options</a> page."},
    {32, CommandId::Tag, "Tag", L"Tag", {0, 0}, 32, 32,
     Needs::Connection, Guard::None, true, Prompt::Asks, Shows::Text, WithSession::Unavailable,
     "Lists the current track's tags, lets you delete one or add a new one (see <a href=\"#tags\">tags</a>)."},
    {33, CommandId::QuickPlaylist, "QuickPlaylist", L"Quick Playlist", {0, 0}, 33, 33,
     Needs::Connection, Guard::None, true, Prompt::None, Shows::Text, WithSession::Unavailable,
     "Plays the playlist named on the <a href=\"misc.htm\">Miscellaneous Options</a> page (&quot;Party Shuffle&quot; unless you change it)."},
};

}  // namespace command_rows

using command_rows::kCommands;

namespace command_rows {

constexpr bool IsPermutation(const int (&positions)[kCommandCount]) {
  bool seen[kCommandCount] = {};
  for (int p : positions) {
    if (p < 0 || p >= kCommandCount || seen[p]) return false;
    seen[p] = true;
  }
  return true;
}

template <typename Column>
constexpr bool EachOnce(Column column) {
  int positions[kCommandCount] = {};
  for (int i = 0; i < kCommandCount; ++i) positions[i] = column(kCommands[i]);
  return IsPermutation(positions);
}

constexpr bool RowsAtTheirSlots() {
  for (int i = 0; i < kCommandCount; ++i)
    if (kCommands[i].slot != i) return false;
  return true;
}

constexpr bool EveryRowComplete() {
  for (const CommandInfo& row : kCommands)
    if (!row.configKey || !*row.configKey || !row.toolName || !*row.toolName || !row.help || !*row.help) return false;
  return true;
}

}  // namespace command_rows

static_assert(std::size(kCommands) == kCommandCount, "one row per CommandId: kCommandCount rows");
static_assert(command_rows::RowsAtTheirSlots(), "row i of kCommands must say slot i");
static_assert(command_rows::EachOnce([](const CommandInfo& r) { return static_cast<int>(r.id); }),
              "every CommandId must have exactly one row");
static_assert(command_rows::EachOnce([](const CommandInfo& r) { return r.registerAt; }),
              "the registerAt column must hold every position of the registration order once");
static_assert(command_rows::EachOnce([](const CommandInfo& r) { return r.saveAt; }),
              "the saveAt column must hold every position of the save order once");
static_assert(command_rows::EveryRowComplete(), "every row needs its key, its name and its help line");

namespace command_rows {

constexpr std::array<int, kCommandCount> SlotsById() {
  std::array<int, kCommandCount> slots{};
  for (const CommandInfo& row : kCommands) slots[static_cast<int>(row.id)] = row.slot;
  return slots;
}

constexpr std::array<int, kCommandCount> SlotsInSaveOrder() {
  std::array<int, kCommandCount> slots{};
  for (const CommandInfo& row : kCommands) slots[row.saveAt] = row.slot;
  return slots;
}

constexpr std::array<CommandId, kCommandCount> IdsInRegistrationOrder() {
  std::array<CommandId, kCommandCount> ids{};
  for (const CommandInfo& row : kCommands) ids[row.registerAt] = row.id;
  return ids;
}

}  // namespace command_rows

// The slot of each CommandId.
inline constexpr std::array<int, kCommandCount> kSlotOfId = command_rows::SlotsById();

// The slots in the order the hotkeys are written to config.xml.
inline constexpr std::array<int, kCommandCount> kHotkeySaveOrder = command_rows::SlotsInSaveOrder();

// The commands in the order they claim their combinations.
inline constexpr std::array<CommandId, kCommandCount> kHotkeyRegistrationOrder =
    command_rows::IdsInRegistrationOrder();

constexpr const CommandInfo& CommandAtSlot(int slot) { return kCommands[slot]; }
constexpr const CommandInfo& CommandWithId(CommandId id) { return kCommands[kSlotOfId[static_cast<int>(id)]]; }

// The rows in slot order: CommandTable()[slot].slot == slot.
inline const CommandInfo* CommandTable() { return kCommands; }

// The command at a position of the settings tool's list (0 to kCommandCount - 1), or nullptr.
inline const CommandInfo* CommandAtListPosition(int position) {
  if (position < 0 || position >= kCommandCount) return nullptr;
  return &CommandWithId(static_cast<CommandId>(position));
}

}  // namespace plk
