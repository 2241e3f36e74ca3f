#pragma once
// What a key does to a running prompt: moving the highlight, changing a number or choice, typing
// into a text line, and answering. Keys are virtual-key codes, so in a text line the number pad,
// punctuation and Caps Lock do nothing, and Shift with a digit still gives the digit. A number
// line also pages by ten and takes a number typed on either row of digits.
#include <cstdint>

#include "agent/osd/PromptItem.h"

namespace plk {

// The virtual-key codes the prompt knows.
constexpr uint32_t kVkBack = 0x08;
constexpr uint32_t kVkReturn = 0x0D;
constexpr uint32_t kVkShift = 0x10;
constexpr uint32_t kVkEscape = 0x1B;
constexpr uint32_t kVkSpace = 0x20;
constexpr uint32_t kVkPrior = 0x21;  // Page Up
constexpr uint32_t kVkNext = 0x22;   // Page Down
constexpr uint32_t kVkLeft = 0x25;
constexpr uint32_t kVkUp = 0x26;
constexpr uint32_t kVkRight = 0x27;
constexpr uint32_t kVkDown = 0x28;
constexpr uint32_t kVkNumpad0 = 0x60;
constexpr uint32_t kVkNumpad9 = 0x69;

// Page Up and Page Down move a number line by this much.
constexpr int32_t kPromptNumberPage = 10;

struct PromptKeyState {
  PromptItem* items = nullptr;
  int32_t itemCount = 0;
  int32_t selection = 0;  // -1 once the prompt was escaped
  bool shiftDown = false;
  // The digits typed into the highlighted number line so far, as a number; -1 when the last key
  // was not a digit there, so the next digit starts a new number.
  int32_t typedNumber = -1;
};

enum class PromptKeyEffect {
  None,    // nothing changed
  Redraw,  // the prompt changed and is drawn again
  Cancel,  // Escape: selection is -1, the prompt ends
  Accept,  // Enter on a line that accepts it: the prompt ends with selection
};

PromptKeyEffect PromptKeyDown(PromptKeyState& state, uint32_t virtualKey);
void PromptKeyUp(PromptKeyState& state, uint32_t virtualKey);

}  // namespace plk
