// The first start's question: asked only about Windows' own shortcuts that Windows holds, each
// named with what Windows does with it.
#include "agent/shell/FirstStartQuestion.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

RefusedHotkey Entry(CommandId id, HotkeyBinding binding, Refusal refusal) {
  RefusedHotkey entry{id, binding};
  entry.refusal = refusal;
  return entry;
}

TEST(FirstStartQuestionTest, NamesWhatWindowsDoesWithEachCombinationItHolds) {
  const std::vector<RefusedHotkey> refused = {
      Entry(CommandId::NextTrack, {39, 8}, Refusal::HeldByWindows),
      Entry(CommandId::PlayPause, {80, 3}, Refusal::OtherProgram),  // not Windows': not asked about
      Entry(CommandId::ShowHide, {83, 12}, Refusal::HeldByWindows),
      Entry(CommandId::Tag, {76, 8}, Refusal::Refused),
  };
  ASSERT_TRUE(NeedsFirstStartQuestion(refused));
  const FirstStartQuestion question = MakeFirstStartQuestion(refused);
  EXPECT_EQ(L"Windows uses 2 of Plektra's hotkeys for its own shortcuts", question.instruction);
  EXPECT_EQ(L"Win + Right: Windows' snap window right (Plektra's Next Track)\n"
            L"Win + Shift + S: Windows' screen snip (Plektra's Show/Hide iTunes)",
            question.content);
  EXPECT_EQ(0u, question.takeOver.find(L"Take them over while Plektra runs\n"));
  EXPECT_EQ(0u, question.keep.find(L"Keep Windows' shortcuts\n"));
  EXPECT_NE(std::wstring::npos, question.keep.find(L"Hotkeys page")) << "where to choose other keys";
}

TEST(FirstStartQuestionTest, NotAskedWhenWindowsHoldsNoneOrTheyAreTakenAlready) {
  EXPECT_FALSE(NeedsFirstStartQuestion({}));
  EXPECT_FALSE(NeedsFirstStartQuestion({Entry(CommandId::PlayPause, {80, 3}, Refusal::OtherProgram),
                                        Entry(CommandId::Tag, {76, 8}, Refusal::Refused),
                                        Entry(CommandId::NextTrack, {39, 8}, Refusal::TakenOver)}));
  const FirstStartQuestion one = MakeFirstStartQuestion({Entry(CommandId::NextTrack, {39, 8}, Refusal::HeldByWindows)});
  EXPECT_EQ(L"Windows uses one of Plektra's hotkeys for its own shortcut", one.instruction);
  EXPECT_EQ(0u, one.takeOver.find(L"Take it over while Plektra runs\n"));
}

}  // namespace
}  // namespace plk
