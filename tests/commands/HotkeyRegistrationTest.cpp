// Hotkey registration against the real system: who holds which key combination afterwards.
#include "agent/commands/HotkeyRegistration.h"

#include <gtest/gtest.h>

#include "common/CommandTable.h"
#include "common/win/MessageOnlyWindow.h"

namespace plk {
namespace {

const int kCtrlAltShift = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
const HotkeyBinding kComboA{VK_F13, kCtrlAltShift};
const HotkeyBinding kComboB{VK_F14, kCtrlAltShift};

// Another window tries the combination; true when the system says someone holds it already.
bool IsHeld(const HotkeyBinding& combo) {
  MessageOnlyWindow probe;
  if (RegisterHotKey(probe.get(), 0x7000, combo.mod, combo.key)) {
    UnregisterHotKey(probe.get(), 0x7000);
    return false;
  }
  return GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
}

// Whether the window holds a registration under the command's id (ends that registration).
bool TakeRegistration(HWND window, CommandId id) { return UnregisterHotKey(window, static_cast<int>(id)); }

HotkeyTable Unbound() { return HotkeyTable{}; }

class HotkeyRegistrationTest : public ::testing::Test {
 protected:
  void TearDown() override { UnregisterHotkeys(agent_.get()); }
  MessageOnlyWindow agent_;  // stands in for the agent's main window
};

TEST_F(HotkeyRegistrationTest, DefaultBindingsAreHeldUntilUnregistered) {
  HotkeyTable table{};
  SetDefaultHotkeys(table);
  ASSERT_TRUE(RegisterHotkeys(agent_.get(), table).empty());

  for (int slot = 0; slot < kCommandCount; ++slot) {
    const CommandInfo& command = CommandAtSlot(slot);
    if (command.defaultBinding.key == 0) continue;
    EXPECT_TRUE(IsHeld(command.defaultBinding)) << command.configKey;
  }

  UnregisterHotkeys(agent_.get());
  for (int slot = 0; slot < kCommandCount; ++slot) {
    const CommandInfo& command = CommandAtSlot(slot);
    if (command.defaultBinding.key == 0) continue;
    EXPECT_FALSE(IsHeld(command.defaultBinding)) << command.configKey;
  }
}

TEST_F(HotkeyRegistrationTest, KeyZeroIsNeverRegisteredWhateverTheModifiers) {
  HotkeyTable table = Unbound();
  for (int slot = 0; slot < kCommandCount; ++slot) table[slot] = HotkeyBinding{0, slot % 16};
  EXPECT_TRUE(RegisterHotkeys(agent_.get(), table).empty());
  for (int id = 0; id < kCommandCount; ++id)
    EXPECT_FALSE(TakeRegistration(agent_.get(), static_cast<CommandId>(id))) << id;
}

TEST_F(HotkeyRegistrationTest, SharedCombinationGoesToTheCommandRegisteredFirst) {
  struct Case {
    CommandId winner;
    CommandId loser;
  };
  const Case cases[] = {
      {CommandId::PreviousTrack, CommandId::PlayPause},
      {CommandId::Quit, CommandId::ShowCurrent},
      {CommandId::PlayPause, CommandId::NextTrack},
      // Slot order, not id order: ClearSearch (slot 13, id 24) comes before these.
      {CommandId::ClearSearch, CommandId::RateZero},
      {CommandId::ClearSearch, CommandId::ShowHide},
  };
  for (const Case& c : cases) {
    HotkeyTable table = Unbound();
    BindingOf(table, c.winner) = kComboA;
    BindingOf(table, c.loser) = kComboA;
    const std::vector<RefusedHotkey> refused = RegisterHotkeys(agent_.get(), table);
    ASSERT_EQ(1u, refused.size());
    EXPECT_EQ(c.loser, refused[0].id);
    EXPECT_FALSE(refused[0].heldElsewhere) << "an earlier command holds it, not another program";
    EXPECT_TRUE(TakeRegistration(agent_.get(), c.winner)) << static_cast<int>(c.winner);
    EXPECT_FALSE(TakeRegistration(agent_.get(), c.loser)) << static_cast<int>(c.loser);
    UnregisterHotkeys(agent_.get());
  }
}

TEST_F(HotkeyRegistrationTest, CombinationHeldElsewhereIsReportedAndTheRestStillRegister) {
  MessageOnlyWindow otherProgram;
  ASSERT_TRUE(RegisterHotKey(otherProgram.get(), 1, kComboA.mod, kComboA.key));

  HotkeyTable table = Unbound();
  BindingOf(table, CommandId::VolumeUp) = kComboA;
  BindingOf(table, CommandId::VolumeDown) = kComboB;
  const HotkeyBinding bareKey{VK_F15, 0};  // no modifier: registered like any other
  BindingOf(table, CommandId::QuickPlaylist) = bareKey;
  // A second command on the held combination is refused for the first one's sake.
  BindingOf(table, CommandId::Rewind) = kComboA;

  const std::vector<RefusedHotkey> refused = RegisterHotkeys(agent_.get(), table);
  ASSERT_EQ(2u, refused.size());
  EXPECT_EQ(CommandId::Rewind, refused[1].id);
  EXPECT_FALSE(refused[1].heldElsewhere);
  EXPECT_EQ(CommandId::VolumeUp, refused[0].id);
  EXPECT_EQ(kComboA.key, refused[0].binding.key);
  EXPECT_EQ(kComboA.mod, refused[0].binding.mod);
  EXPECT_TRUE(refused[0].heldElsewhere);
  EXPECT_TRUE(IsHeld(kComboB));
  EXPECT_TRUE(IsHeld(bareKey));
  EXPECT_FALSE(TakeRegistration(agent_.get(), CommandId::VolumeUp));
  EXPECT_TRUE(TakeRegistration(agent_.get(), CommandId::VolumeDown));
  EXPECT_TRUE(TakeRegistration(agent_.get(), CommandId::QuickPlaylist));
  UnregisterHotKey(otherProgram.get(), 1);
}

TEST_F(HotkeyRegistrationTest, OnlyWindowsOwnShortcutsMayBeTakenOverWhenAnotherProgramHoldsThem) {
  struct Case {
    const char* what;
    HotkeyBinding binding;
    bool heldElsewhere;
    Refusal refusal;
  };
  const Case cases[] = {
      {"Win + Right, Windows' snap", {VK_RIGHT, MOD_WIN}, true, Refusal::HeldByWindows},
      {"Win + Shift + S, Windows' snip", {'S', MOD_WIN | MOD_SHIFT}, true, Refusal::HeldByWindows},
      {"Win + 4 with no-repeat", {'4', MOD_WIN | MOD_NOREPEAT}, true, Refusal::HeldByWindows},
      {"Ctrl + Alt + P, not Windows'", {'P', MOD_CONTROL | MOD_ALT}, true, Refusal::OtherProgram},
      {"Win + Ctrl + Shift + S, not Windows'", {'S', MOD_WIN | MOD_CONTROL | MOD_SHIFT}, true, Refusal::OtherProgram},
      {"Win + L, kept from hooks", {'L', MOD_WIN}, true, Refusal::Refused},
      {"Ctrl + Alt + Del, kept from hooks", {VK_DELETE, MOD_CONTROL | MOD_ALT}, true, Refusal::Refused},
      {"Win + Right, an earlier command's", {VK_RIGHT, MOD_WIN}, false, Refusal::Refused},
  };
  for (const Case& c : cases) {
    RefusedHotkey entry{CommandId::NextTrack, c.binding};
    entry.heldElsewhere = c.heldElsewhere;
    EXPECT_EQ(c.refusal, RefusalOf(entry)) << c.what;
  }
}

TEST_F(HotkeyRegistrationTest, ARefusedBindingComesBackWithWhatItIs) {
  MessageOnlyWindow otherProgram;
  ASSERT_TRUE(RegisterHotKey(otherProgram.get(), 1, MOD_CONTROL | MOD_ALT, 'P'));
  ASSERT_TRUE(RegisterHotKey(otherProgram.get(), 2, MOD_WIN, VK_RIGHT));
  HotkeyTable table = Unbound();
  BindingOf(table, CommandId::PlayPause) = {'P', MOD_CONTROL | MOD_ALT};
  BindingOf(table, CommandId::NextTrack) = {VK_RIGHT, MOD_WIN};
  const std::vector<RefusedHotkey> refused = RegisterHotkeys(agent_.get(), table);
  ASSERT_EQ(2u, refused.size());
  EXPECT_EQ(CommandId::PlayPause, refused[0].id);
  EXPECT_EQ(Refusal::OtherProgram, refused[0].refusal);
  EXPECT_EQ(CommandId::NextTrack, refused[1].id);
  EXPECT_EQ(Refusal::HeldByWindows, refused[1].refusal);
  UnregisterHotKey(otherProgram.get(), 1);
  UnregisterHotKey(otherProgram.get(), 2);
}

}  // namespace
}  // namespace plk
