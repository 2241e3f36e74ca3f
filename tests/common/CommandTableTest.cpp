#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/CommandTable.h"
#include "common/ConfigTree.h"
#include "common/HotkeyTable.h"

namespace plk {
namespace {

TEST(CommandTable, IdsFollowSlotsExceptClearSearchAndTheElevenAfterIt) {
  for (int slot = 0; slot < kCommandCount; ++slot) {
    const CommandInfo& command = CommandAtSlot(slot);
    SCOPED_TRACE(command.configKey);
    EXPECT_EQ(slot, command.slot);
    const int id = static_cast<int>(command.id);
    const int expected = slot == 13 ? 24 : (slot >= 14 && slot <= 24) ? slot - 1 : slot;
    EXPECT_EQ(expected, id);
    EXPECT_EQ(slot, CommandWithId(command.id).slot);
    EXPECT_EQ(slot, CommandAtListPosition(id)->slot);
  }
  EXPECT_STREQ("ClearSearch", CommandWithId(CommandId::ClearSearch).configKey);
  EXPECT_EQ(nullptr, CommandAtListPosition(-1));
  EXPECT_EQ(nullptr, CommandAtListPosition(kCommandCount));
}

TEST(CommandTable, KeysAreDistinctWhateverTheLetterCase) {
  std::set<std::string> keys;
  for (int slot = 0; slot < kCommandCount; ++slot) {
    std::string key = CommandAtSlot(slot).configKey;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(keys.insert(key).second) << key;
  }
}

TEST(CommandTable, DefaultBindings) {
  struct Case {
    CommandId id;
    const wchar_t* toolName;
    int32_t key, mod;
  };
  const Case cases[] = {
      {CommandId::PlayPause, L"Play/Pause", 80, 8},
      {CommandId::PreviousTrack, L"Previous Track", 37, 8},
      {CommandId::PrevArtist, L"Previous Artist", 65, 12},
      {CommandId::VolumeMute, L"Volume Mute", 40, 12},
      {CommandId::ClearSearch, L"Clear Search Box", 88, 8},
      {CommandId::RateZero, L"Rate Zero", 48, 8},
      {CommandId::ShowRate, L"Show Rating", 54, 8},
      {CommandId::FastForward, L"Fast Forward", 39, 12},
      {CommandId::ShowHide, L"Show/Hide iTunes", 83, 12},
      {CommandId::ShowSettings, L"Show Settings", 83, 14},
      {CommandId::SetRating, L"Set Rating", 54, 12},
      {CommandId::RatingInc, L"Rating Increment", 0, 0},
      {CommandId::RatingDec, L"Rating Decrement", 0, 0},
      {CommandId::UpdateIPod, L"Update iPod", 0, 0},
      {CommandId::CopySongInfo, L"Copy Song Info", 0, 0},
      {CommandId::Tag, L"Tag", 0, 0},
      {CommandId::QuickPlaylist, L"Quick Playlist", 0, 0},
  };
  HotkeyTable table{};
  SetDefaultHotkeys(table);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toolName);
    EXPECT_EQ(std::wstring(c.toolName), CommandWithId(c.id).toolName);
    EXPECT_EQ((HotkeyBinding{c.key, c.mod}), BindingOf(table, c.id));
  }
}

TEST(CommandTable, SaveOrderCoversEveryCommandOnce) {
  const char* const expected[kCommandCount] = {
      "PreviousTrack", "PlayPause",    "NextTrack",    "VolumeUp",   "VolumeDown", "VolumeMute",
      "Quit",          "ShowCurrent",  "NextArtist",   "PrevArtist", "NextAlbum",  "PrevAlbum",
      "ToggleShuffle", "ClearSearch",  "RateZero",     "RateOne",    "RateTwo",    "RateThree",
      "RateFour",      "RateFive",     "ShowRate",     "RepeatMode", "FastForward", "Rewind",
      "ShowHide",      "ShowSettings", "SleepTimer",   "SetRating",  "RatingInc",  "RatingDec",
      "UpdateIPod",    "CopySongInfo", "Tag",          "QuickPlaylist"};
  for (int i = 0; i < kCommandCount; ++i) EXPECT_STREQ(expected[i], CommandAtSlot(kHotkeySaveOrder[i]).configKey);
}

}  // namespace
}  // namespace plk
