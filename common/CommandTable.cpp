#include "common/CommandTable.h"

namespace plk {

namespace {

constexpr int32_t kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;
constexpr int32_t W = kModWin, WS = kModWin | kModShift, WCS = kModWin | kModCtrl | kModShift;

const CommandInfo kCommands[kCommandCount] = {
    {0, CommandId::PlayPause, L"PlayPause", L"Play/Pause", {'P', W}},
    {1, CommandId::PreviousTrack, L"PreviousTrack", L"Previous Track", {kVkLeft, W}},
    {2, CommandId::NextTrack, L"NextTrack", L"Next Track", {kVkRight, W}},
    {3, CommandId::ShowCurrent, L"ShowCurrent", L"Show Current", {'C', W}},
    {4, CommandId::Quit, L"Quit", L"Quit", {'Q', W}},
    {5, CommandId::NextArtist, L"NextArtist", L"Next Artist", {'A', W}},
    {6, CommandId::PrevArtist, L"PrevArtist", L"Previous Artist", {'A', WS}},
    {7, CommandId::NextAlbum, L"NextAlbum", L"Next Album", {'Z', W}},
    {8, CommandId::PrevAlbum, L"PrevAlbum", L"Previous Album", {'Z', WS}},
    {9, CommandId::VolumeUp, L"VolumeUp", L"Volume Up", {kVkUp, W}},
    {10, CommandId::VolumeDown, L"VolumeDown", L"Volume Down", {kVkDown, W}},
    {11, CommandId::VolumeMute, L"VolumeMute", L"Volume Mute", {kVkDown, WS}},
    {12, CommandId::ToggleShuffle, L"ToggleShuffle", L"Toggle Shuffle", {'S', W}},
    {13, CommandId::ClearSearch, L"ClearSearch", L"Clear Search Box", {'X', W}},
    {14, CommandId::RateZero, L"RateZero", L"Rate Zero", {'0', W}},
    {15, CommandId::RateOne, L"RateOne", L"Rate One", {'1', W}},
    {16, CommandId::RateTwo, L"RateTwo", L"Rate Two", {'2', W}},
    {17, CommandId::RateThree, L"RateThree", L"Rate Three", {'3', W}},
    {18, CommandId::RateFour, L"RateFour", L"Rate Four", {'4', W}},
    {19, CommandId::RateFive, L"RateFive", L"Rate Five", {'5', W}},
    {20, CommandId::ShowRate, L"ShowRate", L"Show Rating", {'6', W}},
    {21, CommandId::RepeatMode, L"RepeatMode", L"Repeat Mode", {'J', W}},
    {22, CommandId::FastForward, L"FastForward", L"Fast Forward", {kVkRight, WS}},
    {23, CommandId::Rewind, L"Rewind", L"Rewind", {kVkLeft, WS}},
    {24, CommandId::ShowHide, L"ShowHide", L"Show/Hide iTunes", {'S', WS}},
    {25, CommandId::ShowSettings, L"ShowSettings", L"Show Settings", {'S', WCS}},
    {26, CommandId::SleepTimer, L"SleepTimer", L"Sleep Timer", {'X', WS}},
    {27, CommandId::SetRating, L"SetRating", L"Set Rating", {'6', WS}},
    {28, CommandId::RatingInc, L"RatingInc", L"Rating Increment", {0, 0}},
    {29, CommandId::RatingDec, L"RatingDec", L"Rating Decrement", {0, 0}},
    {30, CommandId::UpdateIPod, L"UpdateIPod", L"Update iPod", {0, 0}},
    {31, CommandId::CopySongInfo, L"CopySongInfo", L"Copy Song Info", {0, 0}},
    {32, CommandId::Tag, L"Tag", L"Tag", {0, 0}},
    {33, CommandId::QuickPlaylist, L"QuickPlaylist", L"Quick Playlist", {0, 0}},
};

// Slots by CommandId: the id differs from the slot from ClearSearch on for twelve rows.
constexpr int SlotOfId(int id) { return id == 24 ? 13 : (id >= 13 && id <= 23) ? id + 1 : id; }

}  // namespace

const int kHotkeySaveOrder[kCommandCount] = {
    1,  0,  2,  9,  10, 11, 4,  3,  5,  6,  7,  8,  12, 13, 14, 15, 16,
    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
};

const CommandInfo* CommandTable() { return kCommands; }

const CommandInfo& CommandAtSlot(int slot) { return kCommands[slot]; }

const CommandInfo& CommandWithId(CommandId id) {
  return kCommands[SlotOfId(static_cast<int>(id))];
}

const CommandInfo* CommandAtListPosition(int position) {
  if (position < 0 || position >= kCommandCount) return nullptr;
  return &kCommands[SlotOfId(position)];
}

}  // namespace plk
