#pragma once
// What the hotkey capture box knows about the keyboard: the keys held now, the last combination
// worth keeping, and what the box shows. The window side (HotkeyCapture) feeds it key messages and
// applies its answers; everything here is plain logic.
#include <cstdint>
#include <string>

#include "common/HotkeyBinding.h"

namespace plk {

// One record of keys: the last non-modifier key pressed with its name, the modifiers held, and
// which media key is down (1 to 4, or 0).
struct CaptureKeys {
  std::wstring name;
  int32_t key = 0;
  bool win = false;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  int32_t media = 0;
};

// What the box does after a message: maybe a new text, maybe an EN_CHANGE posted to the page.
struct CaptureReaction {
  bool setText = false;
  std::wstring text;
  bool notify = false;
};

class HotkeyCaptureState {
 public:
  CaptureReaction KeyDown(int32_t vk);
  CaptureReaction SysKeyDown(int32_t vk);
  CaptureReaction KeyUp(int32_t vk);
  CaptureReaction SysKeyUp(int32_t vk);
  // Shows a binding (low byte key, next byte modifier flags) and commits it when it is valid.
  CaptureReaction Show(uint16_t binding);
  // Backspace: nothing captured, "None".
  CaptureReaction Clear();

  bool valid() const { return valid_; }
  // Low byte the committed key, next byte its modifier flags; 0 when nothing is valid.
  uint16_t Committed() const;
  HotkeyBinding CommittedBinding() const;
  const CaptureKeys& held() const { return held_; }

 private:
  CaptureReaction Evaluate();
  CaptureReaction AfterRelease();

  CaptureKeys held_;
  CaptureKeys committed_;
  bool valid_ = false;
};

// The word the page and the box exchange: key in the low byte, modifiers in the next, each cut
// to one byte; 0 for an unbound binding.
uint16_t PackBinding(const HotkeyBinding& binding);
HotkeyBinding UnpackBinding(uint16_t word);

}  // namespace plk
