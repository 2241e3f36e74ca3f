// The capture box's key-state logic, fed the key messages Windows sends for each press and
// release, with what the box shows and what it would commit after every step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prefs/HotkeyCaptureState.h"

namespace plk {
namespace {

enum class Event { Down, Up, SysDown, SysUp, Show };

struct Step {
  Event event;
  int32_t value;      // virtual-key code, or the shown binding word
  const wchar_t* text;  // what the box shows after the step
  uint16_t committed;   // WM_APP+8 after the step
};

constexpr int32_t kWin = 91, kShift = 16, kCtrl = 17, kAlt = 18, kBack = 8;

struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

uint16_t Word(int32_t key, int32_t mod) { return static_cast<uint16_t>(key | (mod << 8)); }

TEST(HotkeyCaptureState, KeySequences) {
  const Sequence sequences[] = {
      {"Ctrl, Alt, K gives Ctrl + Alt + K (key 75, modifiers 3)",
       {{Event::Down, kCtrl, L"None", 0},
        {Event::Down, kAlt, L"None", 0},
        {Event::Down, 'K', L"Ctrl + Alt + K", Word(75, 3)},
        {Event::Up, 'K', L"Ctrl + Alt + K", Word(75, 3)},
        {Event::Up, kAlt, L"Ctrl + Alt + K", Word(75, 3)},
        {Event::Up, kCtrl, L"Ctrl + Alt + K", Word(75, 3)}}},
      {"a modifier alone captures nothing",
       {{Event::Down, kWin, L"None", 0}, {Event::Down, kShift, L"None", 0}, {Event::Up, kShift, L"None", 0},
        {Event::Up, kWin, L"None", 0}}},
      {"a letter without a modifier keeps the text while down and clears on release",
       {{Event::Show, Word('P', 8), L"Win + P", Word('P', 8)},
        {Event::Down, 'K', L"Win + P", 0},
        {Event::Up, 'K', L"None", 0}}},
      {"media keys stand alone",
       {{Event::Down, 179, L"Play / pause (MM)", Word(179, 0)},
        {Event::Up, 179, L"Play / pause (MM)", Word(179, 0)},
        {Event::Down, 176, L"Next(MM)", Word(176, 0)},
        {Event::Up, 176, L"Next(MM)", Word(176, 0)}}},
      {"Backspace clears the capture",
       {{Event::Down, kWin, L"None", 0},
        {Event::Down, 'P', L"Win + P", Word('P', 8)},
        {Event::Down, kBack, L"None", 0},
        {Event::Up, kBack, L"None", 0},
        {Event::Up, 'P', L"None", 0},
        {Event::Up, kWin, L"None", 0}}},
      {"Alt with a letter arrives as system keys and is not captured",
       {{Event::SysDown, kAlt, L"None", 0},
        {Event::SysDown, 'K', L"None", 0},
        {Event::SysUp, 'K', L"None", 0},
        {Event::SysUp, kAlt, L"None", 0}}},
      {"Shift pressed and released after a capture clears it",
       {{Event::Down, kWin, L"None", 0},
        {Event::Down, 'P', L"Win + P", Word('P', 8)},
        {Event::Up, 'P', L"Win + P", Word('P', 8)},
        {Event::Up, kWin, L"Win + P", Word('P', 8)},
        {Event::Down, kShift, L"Win + P", 0},
        {Event::Up, kShift, L"None", 0}}},
      {"keypad 5 with Win shows like the main 5 but keeps its own code",
       {{Event::Down, kWin, L"None", 0}, {Event::Down, 101, L"Win + 5", Word(101, 8)}}},
      {"a key without a name keeps the last named one",
       {{Event::Down, kCtrl, L"None", 0},
        {Event::Down, 'J', L"Ctrl + J", Word('J', 2)},
        {Event::Down, 45, L"Ctrl + J", Word('J', 2)}}},
      {"shown bindings: all modifiers, a media key, one without modifier, none",
       {{Event::Show, Word(83, 14), L"Win + Ctrl + Shift + S", Word(83, 14)},
        {Event::Show, Word(179, 0), L"Play / pause (MM)", Word(179, 0)},
        {Event::Show, Word(80, 0), L"None", 0},
        {Event::Show, 0, L"None", 0}}},
      {"a shown binding leaves no key held",
       {{Event::Show, Word(83, 14), L"Win + Ctrl + Shift + S", Word(83, 14)},
        {Event::Down, 'K', L"Win + Ctrl + Shift + S", 0},
        {Event::Up, 'K', L"None", 0}}},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    HotkeyCaptureState state;
    std::wstring text = L"None";
    int index = 0;
    for (const Step& step : sequence.steps) {
      SCOPED_TRACE(testing::Message() << "step " << index++);
      CaptureReaction reaction;
      switch (step.event) {
        case Event::Down: reaction = state.KeyDown(step.value); break;
        case Event::Up: reaction = state.KeyUp(step.value); break;
        case Event::SysDown: reaction = state.SysKeyDown(step.value); break;
        case Event::SysUp: reaction = state.SysKeyUp(step.value); break;
        case Event::Show: reaction = state.Show(static_cast<uint16_t>(step.value)); break;
      }
      if (reaction.setText) text = reaction.text;
      EXPECT_EQ(std::wstring(step.text), text);
      EXPECT_EQ(step.committed, state.Committed());
      // Every press but Backspace tells the page; releases never do.
      const bool press = step.event == Event::Down || step.event == Event::SysDown || step.event == Event::Show;
      EXPECT_EQ(press && !(step.event == Event::Down && step.value == kBack), reaction.notify);
    }
  }
}

TEST(HotkeyCaptureState, BindingWordsCutKeyAndModifiersToOneByte) {
  EXPECT_EQ(Word(83, 14), PackBinding({83, 14}));
  EXPECT_EQ(0, PackBinding({0, 8}));
  EXPECT_EQ(Word(0x2C, 0x08), PackBinding({0x12C, 0x108}));
  EXPECT_EQ((HotkeyBinding{75, 3}), UnpackBinding(Word(75, 3)));
}

}  // namespace
}  // namespace plk
