/*
 * Holds one constant row per command, with its slot, id, two names and key combination, and finds
 * rows by slot, by id or by position in the settings list. Rows lie in slot order, so a slot
 * indexes the array directly, while an id or list position is first turned into a slot by
 * SlotOfId. A compile-time check ties the array to that mapping, so the lookups neither search nor
 * need any setup call.
 */
#include "common/CommandTable.h"

namespace plk {

namespace {

// Windows virtual-key codes of the arrow keys; for letters and digits the code equals the
// uppercase ASCII character, so the rows can write 'P' or '0'.
constexpr int32_t kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;
constexpr int32_t W = kModWin, WS = kModWin | kModShift, WCS = kModWin | kModCtrl | kModShift;

// No two rows share a key combination, and {0, 0} gives a command no key. A new row needs its
// CommandId, kCommandCount and an entry in kHotkeySaveOrder changed with it.
constexpr CommandInfo kCommands[kCommandCount] = {
    {0, CommandId::PlayPause, "PlayPause", L"Play/Pause", {'P', W}},
    {1, CommandId::PreviousTrack, "PreviousTrack", L"Previous Track", {kVkLeft, W}},
    {2, CommandId::NextTrack, "NextTrack", L"Next Track", {kVkRight, W}},
    {3, CommandId::ShowCurrent, "ShowCurrent", L"Show Current", {'C', W}},
    {4, CommandId::Quit, "Quit", L"Quit", {'Q', W}},
    {5, CommandId::NextArtist, "NextArtist", L"Next Artist", {'A', W}},
    {6, CommandId::PrevArtist, "PrevArtist", L"Previous Artist", {'A', WS}},
    {7, CommandId::NextAlbum, "NextAlbum", L"Next Album", {'Z', W}},
    {8, CommandId::PrevAlbum, "PrevAlbum", L"Previous Album", {'Z', WS}},
    {9, CommandId::VolumeUp, "VolumeUp", L"Volume Up", {kVkUp, W}},
    {10, CommandId::VolumeDown, "VolumeDown", L"Volume Down", {kVkDown, W}},
    {11, CommandId::VolumeMute, "VolumeMute", L"Volume Mute", {kVkDown, WS}},
    {12, CommandId::ToggleShuffle, "ToggleShuffle", L"Toggle Shuffle", {'S', W}},
    {13, CommandId::ClearSearch, "ClearSearch", L"Clear Search Box", {'X', W}},
    {14, CommandId::RateZero, "RateZero", L"Rate Zero", {'0', W}},
    {15, CommandId::RateOne, "RateOne", L"Rate One", {'1', W}},
    {16, CommandId::RateTwo, "RateTwo", L"Rate Two", {'2', W}},
    {17, CommandId::RateThree, "RateThree", L"Rate Three", {'3', W}},
    {18, CommandId::RateFour, "RateFour", L"Rate Four", {'4', W}},
    {19, CommandId::RateFive, "RateFive", L"Rate Five", {'5', W}},
    {20, CommandId::ShowRate, "ShowRate", L"Show Rating", {'6', W}},
    {21, CommandId::RepeatMode, "RepeatMode", L"Repeat Mode", {'J', W}},
    {22, CommandId::FastForward, "FastForward", L"Fast Forward", {kVkRight, WS}},
    {23, CommandId::Rewind, "Rewind", L"Rewind", {kVkLeft, WS}},
    {24, CommandId::ShowHide, "ShowHide", L"Show/Hide iTunes", {'S', WS}},
    {25, CommandId::ShowSettings, "ShowSettings", L"Show Settings", {'S', WCS}},
    {26, CommandId::SleepTimer, "SleepTimer", L"Sleep Timer", {'X', WS}},
    {27, CommandId::SetRating, "SetRating", L"Set Rating", {'6', WS}},
    {28, CommandId::RatingInc, "RatingInc", L"Rating Increment", {0, 0}},
    {29, CommandId::RatingDec, "RatingDec", L"Rating Decrement", {0, 0}},
    {30, CommandId::UpdateIPod, "UpdateIPod", L"Update iPod", {0, 0}},
    {31, CommandId::CopySongInfo, "CopySongInfo", L"Copy Song Info", {0, 0}},
    {32, CommandId::Tag, "Tag", L"Tag", {0, 0}},
    {33, CommandId::QuickPlaylist, "QuickPlaylist", L"Quick Playlist", {0, 0}},
};

// Slots by CommandId: the id differs from the slot from ClearSearch on for twelve rows.
constexpr int SlotOfId(int id) { return id == 24 ? 13 : (id >= 13 && id <= 23) ? id + 1 : id; }

// Lookups by slot index the rows directly, and lookups by id go through SlotOfId: both hold only
// while each row sits at its slot and SlotOfId finds every id's row.
constexpr bool RowsAtTheirSlots() {
  for (int i = 0; i < kCommandCount; ++i) {
    if (kCommands[i].slot != i) return false;
    // For example, id 24 (ClearSearch) must be found in row 13, id 13 (RateZero) in row 14 and id
    // 23 (ShowHide) in row 24; from 25 on the two numbers agree again.
    if (static_cast<int>(kCommands[SlotOfId(i)].id) != i) return false;
  }
  return true;
}
static_assert(RowsAtTheirSlots(), "row i of kCommands must be slot i, and SlotOfId(id) the row of that id");

}  // namespace

// A permutation of 0 to 33 that departs from counting order only in its first twelve entries.
const int kHotkeySaveOrder[kCommandCount] = {
    1,  0,  2,  9,  10, 11, 4,  3,  5,  6,  7,  8,  12, 13, 14, 15, 16,
    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
};

const CommandInfo* CommandTable() { return kCommands; }

// The slot must be within 0 to kCommandCount - 1, as it is not checked here.
const CommandInfo& CommandAtSlot(int slot) { return kCommands[slot]; }

const CommandInfo& CommandWithId(CommandId id) {
  return kCommands[SlotOfId(static_cast<int>(id))];
}

// A list position is the command's id, not its slot: position 13 gives RateZero from row 14.
// Out-of-range positions, such as -1 for no selection, give nullptr.
const CommandInfo* CommandAtListPosition(int position) {
  if (position < 0 || position >= kCommandCount) return nullptr;
  return &kCommands[SlotOfId(position)];
}

}  // namespace plk
