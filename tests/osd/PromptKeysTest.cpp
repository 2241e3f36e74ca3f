#include "agent/osd/PromptKeys.h"

#include <gtest/gtest.h>

#include <vector>

namespace plk {
namespace {

using E = PromptKeyEffect;

struct Prompt {
  std::vector<PromptItem> items;
  PromptKeyState state;
  explicit Prompt(std::vector<PromptItem> lines, int32_t selection = 0) : items(std::move(lines)) {
    state.items = items.data();
    state.itemCount = static_cast<int32_t>(items.size());
    state.selection = selection;
  }
  // Presses the keys in order (Shift as a held key: kVkShift down, then up after the next key)
  // and returns the effect of the last.
  E Press(std::initializer_list<uint32_t> keys) {
    E last = E::None;
    for (uint32_t key : keys) last = PromptKeyDown(state, key);
    return last;
  }
};

PromptItem Plain(const wchar_t* text) {
  PromptItem item;
  item.text = text;
  return item;
}

PromptItem Number(int32_t current, int32_t min, int32_t max) {
  PromptItem item;
  item.kind = kPromptNumber;
  item.current = current;
  item.min = min;
  item.max = max;
  return item;
}

PromptItem Text(const wchar_t* text = L"") {
  PromptItem item = Plain(text);
  item.kind = kPromptText;
  return item;
}

TEST(PromptKeys, MovingTheHighlightStopsAtBothEnds) {
  struct Case { int32_t from; uint32_t key; int32_t to; E effect; };
  const Case cases[] = {
      {0, kVkUp, 0, E::None},   {0, kVkDown, 1, E::Redraw}, {1, kVkDown, 2, E::Redraw},
      {2, kVkDown, 2, E::None}, {2, kVkUp, 1, E::Redraw},
  };
  for (const Case& c : cases) {
    Prompt p({Plain(L"a"), Plain(L"b"), Plain(L"c")}, c.from);
    EXPECT_EQ(p.Press({c.key}), c.effect) << c.from << " key " << c.key;
    EXPECT_EQ(p.state.selection, c.to) << c.from << " key " << c.key;
  }
}

TEST(PromptKeys, NumberStopsAtMinAndMax) {
  Prompt p({Number(30, 1, 120)});
  for (int i = 0; i < 29; ++i) EXPECT_EQ(p.Press({kVkLeft}), E::Redraw);
  EXPECT_EQ(p.items[0].current, 1);
  EXPECT_EQ(p.Press({kVkLeft}), E::None);
  EXPECT_EQ(p.items[0].current, 1);
  EXPECT_EQ(PromptDisplayForm(p.items[0]), L"\u00AB 1 \u00BB");

  p.items[0].current = 119;
  EXPECT_EQ(p.Press({kVkRight}), E::Redraw);
  EXPECT_EQ(p.Press({kVkRight}), E::None);
  EXPECT_EQ(p.items[0].current, 120);
}

TEST(PromptKeys, NumberPagesByTenAndTakesTypedDigits) {
  struct Case { const char* name; int32_t from; std::vector<uint32_t> keys; int32_t to; };
  const Case cases[] = {
      {"Page Up", 30, {kVkPrior}, 40},
      {"Page Down", 30, {kVkNext, kVkNext}, 10},
      {"Page Up stops at the largest", 115, {kVkPrior}, 120},
      {"Page Down stops at the smallest", 5, {kVkNext}, 1},
      {"two digits", 30, {'4', '5'}, 45},
      {"number pad digits", 30, {0x61, 0x62}, 12},
      {"a digit past the largest starts again", 30, {'1', '2', '5'}, 5},
      {"three digits within the bounds", 30, {'1', '0', '0'}, 100},
      {"0 alone reads as the smallest", 30, {'0'}, 1},
      {"0 then 7", 30, {'0', '7'}, 7},
      {"another key ends the number", 30, {'4', kVkRight, '6'}, 6},
      {"a digit after paging starts a new number", 30, {'2', kVkPrior, '9'}, 9},
  };
  for (const Case& c : cases) {
    Prompt p({Number(c.from, 1, 120)});
    for (uint32_t key : c.keys) PromptKeyDown(p.state, key);
    EXPECT_EQ(p.items[0].current, c.to) << c.name;
  }
  // Paging and digits are for numbers: a choice and a text line are not paged, and a digit
  // typed into a text line is text.
  const std::wstring options[] = {L"a", L"b", L"c"};
  PromptItem choice = Number(0, 0, 2);
  choice.kind = kPromptChoice;
  choice.options = options;
  Prompt p({choice, Text()});
  EXPECT_EQ(p.Press({kVkPrior}), E::None);
  EXPECT_EQ(p.Press({'2'}), E::None);
  EXPECT_EQ(p.items[0].current, 0);
  EXPECT_EQ(p.Press({kVkDown, '2'}), E::Redraw);
  EXPECT_EQ(p.items[1].text, L"2");
}

TEST(PromptKeys, ChoiceStepsThroughItsOptionsWithoutWrapping) {
  const std::wstring options[] = {L"Pause iTunes", L"Close iTunes", L"Shutdown Computer"};
  PromptItem choice = Number(0, 0, 2);
  choice.kind = kPromptChoice;
  choice.options = options;
  Prompt p({choice});
  EXPECT_EQ(PromptDisplayForm(p.items[0]), L"\u00AB Pause iTunes \u00BB");
  EXPECT_EQ(p.Press({kVkRight, kVkRight}), E::Redraw);
  EXPECT_EQ(PromptDisplayForm(p.items[0]), L"\u00AB Shutdown Computer \u00BB");
  EXPECT_EQ(p.Press({kVkRight}), E::None);
  EXPECT_EQ(p.items[0].current, 2);
}

TEST(PromptKeys, LeftAndRightLeaveOtherKindsAlone) {
  Prompt p({Plain(L"Set"), Text(L"ab")});
  EXPECT_EQ(p.Press({kVkLeft}), E::None);
  EXPECT_EQ(p.Press({kVkRight}), E::None);
  EXPECT_EQ(p.items[0].current, 0);
}

TEST(PromptKeys, Typing) {
  struct Case { const char* name; std::vector<uint32_t> keys; const wchar_t* text; };
  const Case cases[] = {
      {"Shift+A B 1 Space", {kVkShift, 'A', 0 /*Shift up*/, 'B', '1', kVkSpace}, L"Ab1_"},
      {"Backspace removes the last", {kVkShift, 'A', 0, 'B', '1', kVkSpace, kVkBack}, L"Ab1"},
      {"Backspace on empty text", {kVkBack, kVkBack}, L""},
      {"Shift with a digit is the digit", {kVkShift, '7', 'Z'}, L"7Z"},
      {"number pad, punctuation and Caps Lock do nothing", {0x60, 0x6B, 0xBE, 0x14, 'q'}, L""},
  };
  for (const Case& c : cases) {
    Prompt p({Text()});
    for (uint32_t key : c.keys) {
      if (key == 0)
        PromptKeyUp(p.state, kVkShift);
      else
        PromptKeyDown(p.state, key);
    }
    EXPECT_EQ(p.items[0].text, c.text) << c.name;
  }
}

TEST(PromptKeys, TypingOnlyIntoTextLines) {
  Prompt p({Plain(L"Cancel"), Text(L"x")});
  EXPECT_EQ(p.Press({'A'}), E::None);
  EXPECT_EQ(p.Press({kVkBack}), E::None);
  EXPECT_EQ(p.items[0].text, L"Cancel");
  EXPECT_EQ(p.Press({kVkDown, 'A'}), E::Redraw);
  EXPECT_EQ(p.items[1].text, L"xa");
}

TEST(PromptKeys, EnterAndEscape) {
  PromptItem inert = Plain(L"nothing to choose");
  inert.kind = kPromptInert;
  Prompt p({inert, Plain(L"ok")});
  EXPECT_EQ(p.Press({kVkReturn}), E::None);
  EXPECT_EQ(p.state.selection, 0);
  EXPECT_EQ(p.Press({kVkDown, kVkReturn}), E::Accept);
  EXPECT_EQ(p.state.selection, 1);
  EXPECT_EQ(p.Press({kVkEscape}), E::Cancel);
  EXPECT_EQ(p.state.selection, -1);

  Prompt q({inert});
  EXPECT_EQ(q.Press({kVkEscape}), E::Cancel);
  EXPECT_EQ(q.state.selection, -1);
}

TEST(PromptKeys, OtherKeysAndShiftAloneChangeNothing) {
  Prompt p({Text(L"a")});
  EXPECT_EQ(p.Press({kVkShift}), E::None);
  EXPECT_TRUE(p.state.shiftDown);
  EXPECT_EQ(p.Press({0x70 /*F1*/, 0x2E /*Delete*/}), E::None);
  EXPECT_EQ(p.items[0].text, L"a");
}

}  // namespace
}  // namespace plk
