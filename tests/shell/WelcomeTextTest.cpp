/*
 * Builds the welcome text from a hotkey table and a list of refused hotkeys, comparing it whole
 * for the default table and by fragments for an altered one.
 */
#include "agent/shell/WelcomeText.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

HotkeyTable Defaults() {
  HotkeyTable table{};
  SetDefaultHotkeys(table);
  return table;
}

TEST(WelcomeText, WhereTheSettingsAreAndTheThreeBindingsInEffect) {
  EXPECT_EQ(WelcomeText(true, Defaults(), {}),
            L"Settings: right-click this icon, then Settings.\nPlay/Pause: Win + P\nNext Track: Win + Right\n"
            L"Show Current: Win + C");
  EXPECT_EQ(WelcomeText(false, Defaults(), {}),
            L"Plektra is running.\nSettings: Start menu, Plektra, Plektra Settings.\nPlay/Pause: Win + P\n"
            L"Next Track: Win + Right\nShow Current: Win + C");
}

TEST(WelcomeText, RefusedAndUnboundAreNotNamedAsWorking) {
  HotkeyTable table = Defaults();
  // Emptied after the defaults are set, so this command must read "no hotkey".
  BindingOf(table, CommandId::ShowCurrent) = HotkeyBinding{};
  // PlayPause has a line of its own, which then says its keys are taken. VolumeUp has none, so it
  // shows up only in the count, "1 other hotkey".
  const std::vector<RefusedHotkey> refused = {{CommandId::PlayPause, BindingOf(table, CommandId::PlayPause)},
                                              {CommandId::VolumeUp, BindingOf(table, CommandId::VolumeUp)}};
  const std::wstring text = WelcomeText(true, table, refused);
  EXPECT_NE(text.find(L"\nPlay/Pause: none, Win + P is taken\n"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"\nNext Track: Win + Right\n"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"\nShow Current: no hotkey\n1 other hotkey is taken"), std::wstring::npos) << text;
  EXPECT_LE(text.size(), 255u);
}

}  // namespace
}  // namespace plk
