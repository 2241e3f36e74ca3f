// The arithmetic of the settings pages: the font chooser's height and back, number boxes brought
// into range, the art percentages, the conflict note of the hotkeys page and the Run-key text.
#include <gtest/gtest.h>

#include "common/CommandTable.h"
#include "common/Settings.h"
#include "prefs/FontChoice.h"
#include "prefs/HotkeyConflicts.h"
#include "prefs/NumberRange.h"
#include "prefs/RunKey.h"

namespace plk {
namespace {

TEST(FontChoice, HeightAndPointsRoundTripAtCommonResolutions) {
  struct Case {
    int32_t points, dpi, height;
  };
  const Case cases[] = {{12, 96, -16}, {16, 96, -21}, {8, 96, -11}, {16, 120, -27}, {16, 144, -32}, {9, 72, -9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " pt at " << c.dpi);
    EXPECT_EQ(c.height, FontHeightForPoints(c.points, c.dpi));
    EXPECT_EQ(c.points, FontPointsForHeight(c.height, c.dpi));
  }
  // A height the chooser reports for a size that is not whole points comes back rounded.
  EXPECT_EQ(11, FontPointsForHeight(-15, 96));  // 11.25
  EXPECT_EQ(-1, MulDivRounded(5, 7, 0));
  EXPECT_EQ(-3, MulDivRounded(-5, 1, 2));  // halves away from zero
  EXPECT_EQ(3, MulDivRounded(5, 1, 2));
}

TEST(FontChoice, StyleFlagsFollowTheChosenFont) {
  Settings settings;
  SetDefaultSettings(settings);
  settings.OSDFontPoint = 12;
  settings.OSDFontStyle = kFontBold | kFontUnderline;
  const FontChoice choice = FontChoiceOf(settings, 96);
  EXPECT_EQ(-16, choice.height);
  EXPECT_EQ(700, choice.weight);
  EXPECT_TRUE(choice.underline);
  EXPECT_FALSE(choice.italic);

  FontChoice chosen;
  chosen.height = -21;
  chosen.weight = 600;  // semibold is not bold
  chosen.italic = chosen.strikeOut = true;
  ApplyFontChoice(chosen, 96, settings);
  EXPECT_EQ(16, settings.OSDFontPoint);
  EXPECT_EQ(kFontItalic | kFontStrikeOut, settings.OSDFontStyle);
}

TEST(NumberRange, BoxesAreBroughtIntoRange) {
  EXPECT_EQ(10, kShowTimeRange.Fit(25));
  EXPECT_EQ(0, kShowTimeRange.Fit(0));
  EXPECT_EQ(1, kVolumeStepRange.Fit(0));  // text that is not a number reads as 0
  EXPECT_EQ(25, kVolumeStepRange.Fit(40));
  EXPECT_EQ(100, kMaxWidthRange.Fit(0));
  EXPECT_EQ(2000, kMaxWidthRange.Fit(4000000000u));  // above the signed range is still above
  EXPECT_EQ(200, kUpperArtRange.Fit(250));
  EXPECT_EQ(1, kArtSizeRange.Fit(0));
  EXPECT_EQ(10000, StoredShowTime(kShowTimeRange.Fit(25)));
  EXPECT_EQ(3, ShownShowTime(3999));
  // The defaults read "between 30% and 125%"; 250 shown stores 100, 0 shown stores 100.
  EXPECT_EQ(30, ShownLowerArtPercent(70));
  EXPECT_EQ(125, ShownUpperArtPercent(25));
  EXPECT_EQ(100, StoredArtScaleMax(kUpperArtRange.Fit(250)));
  EXPECT_EQ(100, StoredArtScaleMin(kLowerArtRange.Fit(0)));
}

TEST(HotkeyConflicts, AnotherCommandsBindingAndAnotherProgramAreNamed) {
  HotkeyTable table;
  SetDefaultHotkeys(table);
  const int tag = static_cast<int>(CommandId::Tag);
  // Win + Ctrl + Shift + S is Show Settings' own binding: no conflict there, one for Tag.
  const HotkeyBinding showSettings{83, 14};
  EXPECT_FALSE(FindHotkeyConflict(table, showSettings, static_cast<int>(CommandId::ShowSettings), {}).any());
  HotkeyConflict conflict = FindHotkeyConflict(table, showSettings, tag, {});
  ASSERT_EQ(1u, conflict.alsoBoundTo.size());
  EXPECT_EQ(CommandId::ShowSettings, conflict.alsoBoundTo[0]);
  EXPECT_EQ(L"Also bound to \"Show Settings\".", HotkeyConflictText(conflict, true));

  std::vector<RefusedHotkey> refused = {{CommandId::ShowSettings, showSettings}, {CommandId::PlayPause, {80, 3}}};
  for (RefusedHotkey& entry : refused) entry.refusal = Refusal::OtherProgram;
  conflict = FindHotkeyConflict(table, showSettings, tag, refused);
  EXPECT_EQ(L"Also bound to \"Show Settings\".\r\nUsed by another program: Plektra cannot have it; choose other keys.",
            HotkeyConflictText(conflict, true));
  EXPECT_EQ(L"Used by another program: Plektra cannot have it; choose other keys.",
            HotkeyConflictText(FindHotkeyConflict(table, {80, 3}, tag, refused), false));
  EXPECT_EQ(L"Play/Pause\tCtrl + Alt + P (used by another program)",
            CommandListRow(CommandId::PlayPause, {80, 3}, refused, true));
  // Unbound combinations conflict with nothing, although six commands have none.
  EXPECT_FALSE(FindHotkeyConflict(table, {0, 0}, tag, refused).any());
  EXPECT_EQ(L"", HotkeyConflictText(FindHotkeyConflict(table, {75, 3}, tag, refused), true));
}

TEST(HotkeyConflicts, WindowsOwnShortcutsAreNamedWithWhatTheSettingMakesOfThem) {
  HotkeyTable table;
  SetDefaultHotkeys(table);
  std::vector<RefusedHotkey> refused = {{CommandId::NextTrack, {39, 8}}, {CommandId::PlayPause, {80, 8}},
                                        {CommandId::Tag, {76, 8}}, {CommandId::Rewind, {39, 8}}};
  refused[0].refusal = Refusal::TakenOver;
  refused[1].refusal = Refusal::HeldByWindows;
  const int nextTrack = static_cast<int>(CommandId::NextTrack);
  const int tag = static_cast<int>(CommandId::Tag);
  struct Case {
    HotkeyBinding binding;
    int position;
    bool takeOver;
    const wchar_t* note;
  };
  const Case cases[] = {
      {{39, 8}, nextTrack, true, L"Taken over from Windows: Windows' snap window right, Plektra's while it runs."},
      {{39, 8}, nextTrack, false,
       L"Refused: Windows' snap window right. Check \"Take over Windows shortcuts\" to use it."},
      // Never registered by the agent, but one of Windows' own all the same.
      {{83, 12}, tag, true,
       L"Also bound to \"Show/Hide iTunes\".\r\nTaken over from Windows: Windows' screen snip, Plektra's while it runs."},
      {{76, 8}, tag, true, L"Refused: Windows' lock screen, which Windows keeps for itself."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.note, HotkeyConflictText(FindHotkeyConflict(table, c.binding, c.position, refused), c.takeOver))
        << c.binding.key << " " << c.binding.mod << " " << c.takeOver;

  // The list: name, tab, binding, and the mark of what the agent makes of a refused one.
  EXPECT_EQ(L"Next Track\tWin + Right (taken over from Windows)",
            CommandListRow(CommandId::NextTrack, {39, 8}, refused, true));
  EXPECT_EQ(L"Next Track\tWin + Right (refused)", CommandListRow(CommandId::NextTrack, {39, 8}, refused, false));
  // Left to Windows at the last pass, taken over once the box is checked.
  EXPECT_EQ(L"Play/Pause\tWin + P (taken over from Windows)", CommandListRow(CommandId::PlayPause, {80, 8}, refused, true));
  EXPECT_EQ(L"Play/Pause\tWin + P (refused)", CommandListRow(CommandId::PlayPause, {80, 8}, refused, false));
  EXPECT_EQ(L"Tag\tWin + L (refused)", CommandListRow(CommandId::Tag, {76, 8}, refused, true));
  // A new binding in the capture box is no longer the refused one.
  EXPECT_EQ(L"Play/Pause\tWin + Alt + P", CommandListRow(CommandId::PlayPause, {80, 9}, refused, true));
  EXPECT_EQ(L"Quick Playlist\tNone", CommandListRow(CommandId::QuickPlaylist, {0, 0}, refused, true));
}

TEST(RunKey, TheAgentsPathIsQuoted) {
  EXPECT_EQ(L"\"C:\\Program Files\\Plektra\\PlektraAgent.exe\"",
            RunKeyCommand(L"C:\\Program Files\\Plektra\\PlektraAgent.exe"));
}

}  // namespace
}  // namespace plk
