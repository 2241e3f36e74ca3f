// The list of Windows' own shortcuts: well formed, one row a combination, and holding the
// default bindings Windows 10 and 11's shell keeps.
#include "common/WindowsShortcuts.h"

#include <gtest/gtest.h>

#include "common/CommandTable.h"

namespace plk {
namespace {

TEST(WindowsShortcutsTest, EachRowIsWholeAndNoCombinationHasTwo) {
  size_t count = 0;
  const WindowsShortcut* rows = WindowsShortcuts(count);
  ASSERT_GT(count, 40u);
  for (size_t i = 0; i < count; ++i) {
    const WindowsShortcut& row = rows[i];
    EXPECT_LE(row.key, row.lastKey) << i;
    EXPECT_NE(0, row.mod) << i;
    EXPECT_TRUE(row.use && row.use[0]) << i;
    EXPECT_NE(0u, row.versions & (kWindows10 | kWindows11)) << i;
    for (int32_t key = row.key; key <= row.lastKey; ++key)
      EXPECT_EQ(&row, FindWindowsShortcut({key, row.mod})) << "a combination in two rows: " << i;
  }
}

TEST(WindowsShortcutsTest, TheDefaultsTheShellHoldsAreWindowsOwnAndTheOthersAreNot) {
  const CommandId notWindows[] = {CommandId::PrevArtist, CommandId::PrevAlbum, CommandId::ShowSettings,
                                  CommandId::SleepTimer};
  for (int slot = 0; slot < kCommandCount; ++slot) {
    const CommandInfo& command = CommandAtSlot(slot);
    if (command.defaultBinding.key == 0) continue;
    bool expected = true;
    for (CommandId id : notWindows) expected = expected && id != command.id;
    EXPECT_EQ(expected, MayTakeOverFromWindows(command.defaultBinding)) << command.configKey;
  }
  EXPECT_EQ(L"Win + Shift + S: Windows' screen snip", WindowsUseLine({'S', kModWin | kModShift}));
  EXPECT_EQ(L"Windows' snap window right", WindowsUse({39, kModWin | 0x4000}));  // MOD_NOREPEAT aside
  // Kept from hooks: Windows', but never taken.
  EXPECT_NE(nullptr, FindWindowsShortcut({'L', kModWin}));
  EXPECT_FALSE(MayTakeOverFromWindows({'L', kModWin}));
  EXPECT_FALSE(MayTakeOverFromWindows({0x2E, kModCtrl | kModAlt | kModShift}));
  EXPECT_EQ(L"", WindowsUseLine({'P', kModCtrl | kModAlt}));
}

}  // namespace
}  // namespace plk
