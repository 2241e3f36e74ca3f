// What the user is told about refused hotkeys: names and bindings, and a list cut to a balloon.
#include "agent/commands/RefusalNotice.h"

#include <gtest/gtest.h>

#include "common/CommandTable.h"

namespace plk {
namespace {

TEST(RefusalNoticeTest, NamesEachCommandWithItsBinding) {
  EXPECT_EQ(L"Plektra could not register this hotkey:\nPlay/Pause (Win + P)",
            RefusalNotice({{CommandId::PlayPause, {80, 8}}}));
  EXPECT_EQ(L"Plektra could not register these hotkeys:\nShow/Hide iTunes (Win + Shift + S)\nNext Album (Win + Z)",
            RefusalNotice({{CommandId::ShowHide, {83, 12}}, {CommandId::NextAlbum, {90, 8}}}));
}

TEST(RefusalNoticeTest, AnotherProgramsCombinationIsSaidSo) {
  RefusedHotkey held{CommandId::NextTrack, {80, 3}};
  held.refusal = Refusal::OtherProgram;
  RefusedHotkey windows{CommandId::PlayPause, {80, 8}};
  windows.refusal = Refusal::HeldByWindows;
  EXPECT_EQ(L"Plektra could not register these hotkeys:\nNext Track (Ctrl + Alt + P): used by another program\n"
            L"Play/Pause (Win + P)",
            RefusalNotice({held, windows}));
}

TEST(RefusalNoticeTest, ALongListFitsABalloonAndCountsTheRest) {
  std::vector<RefusedHotkey> all;
  for (int slot = 0; slot < kCommandCount; ++slot)
    all.push_back({CommandAtSlot(slot).id, HotkeyBinding{0x41 + slot % 26, 8}});
  const std::wstring text = RefusalNotice(all);
  EXPECT_LE(text.size(), kRefusalNoticeChars);
  const size_t tail = text.rfind(L"\nand ");
  ASSERT_NE(tail, std::wstring::npos) << text;
  // Lines shown plus the count of the rest make up the whole list.
  size_t shown = 0;
  for (size_t at = text.find(L'\n'); at < tail; at = text.find(L'\n', at + 1)) ++shown;
  EXPECT_EQ(text.substr(tail), L"\nand " + std::to_wstring(all.size() - shown) + L" more");
  EXPECT_GT(shown, 3u);
}

TEST(RefusalNoticeTest, SameRefusalsGoByCommandAndBinding) {
  const std::vector<RefusedHotkey> a = {{CommandId::PlayPause, {80, 8}}};
  EXPECT_TRUE(SameRefusals(a, a));
  EXPECT_FALSE(SameRefusals(a, {{CommandId::PlayPause, {80, 12}}}));
  EXPECT_FALSE(SameRefusals(a, {{CommandId::NextTrack, {80, 8}}}));
  EXPECT_FALSE(SameRefusals(a, {}));
  std::vector<RefusedHotkey> other = a;
  other[0].refusal = Refusal::OtherProgram;
  EXPECT_FALSE(SameRefusals(a, other)) << "the notice's words differ";
}

}  // namespace
}  // namespace plk
