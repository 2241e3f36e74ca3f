/*
 * Turns key presses and releases into a hotkey binding. Presses update held_, and Evaluate copies
 * it to committed_ when it makes a usable combination; releases change held_ alone, so the binding
 * outlives the keys. Show runs a stored binding through the same path as a real press, and the
 * answers go back as CaptureReaction values for the caller to carry out.
 */
#include "prefs/HotkeyCaptureState.h"

#include "common/HotkeyText.h"
#include "common/KeyNames.h"

namespace plk {

namespace {

constexpr int32_t kVkBack = 8;
constexpr int32_t kVkShift = 16;
constexpr int32_t kVkControl = 17;
constexpr int32_t kVkMenu = 18;  // Alt
constexpr int32_t kVkLWin = 91;
constexpr int32_t kVkRWin = 92;

CaptureReaction Text(const std::wstring& text) {
  CaptureReaction reaction;
  reaction.setText = true;
  reaction.text = text;
  return reaction;
}

bool SetModifier(CaptureKeys& keys, int32_t vk, bool down) {
  switch (vk) {
    case kVkLWin:
    case kVkRWin:
      keys.win = down;
      return true;
    case kVkShift:
      keys.shift = down;
      return true;
    case kVkControl:
      keys.ctrl = down;
      return true;
    case kVkMenu:
      keys.alt = down;
      return true;
    default:
      return false;
  }
}

int32_t ModifierFlags(const CaptureKeys& keys) {
  return (keys.alt ? kModAlt : 0) | (keys.ctrl ? kModCtrl : 0) | (keys.shift ? kModShift : 0) |
         (keys.win ? kModWin : 0);
}

}  // namespace

// Key 0x41 with flags 0x02 packs to 0x0241. Without a key the result is 0, even when modifier
// flags are set.
uint16_t PackBinding(const HotkeyBinding& binding) {
  if (binding.key == 0) return 0;
  return static_cast<uint16_t>((binding.key & 0xFF) | ((binding.mod & 0xFF) << 8));
}

HotkeyBinding UnpackBinding(uint16_t word) {
  return HotkeyBinding{word & 0xFF, (word >> 8) & 0xFF};
}

// Runs after a press. A media key is enough alone; another key needs a name and at least one
// modifier, in either order. Ctrl down alone therefore drops the earlier binding, and a named key
// pressed next commits the pair.
CaptureReaction HotkeyCaptureState::Evaluate() {
  CaptureReaction reaction;
  const bool anyModifier = held_.win || held_.ctrl || held_.shift || held_.alt;
  if (held_.media != 0 || (anyModifier && !held_.name.empty())) {
    committed_ = held_;
    valid_ = true;
    // For a media key the text is left to KeyDown, which shows the key's name without modifiers.
    if (held_.media == 0) reaction = Text(HotkeyText(CommittedBinding()));
  } else {
    committed_ = CaptureKeys();
    valid_ = false;  // the text stays until the keys are released
  }
  reaction.notify = true;
  return reaction;
}

CaptureReaction HotkeyCaptureState::KeyDown(int32_t vk) {
  if (vk == kVkBack) return Clear();
  if (IsMediaKey(vk)) {
    // Numbered from 1, because 0 means that no media key is down.
    held_.media = vk - (kVkMediaNext - 1);
    held_.key = vk;
    CaptureReaction reaction = Evaluate();
    reaction.setText = true;
    reaction.text = KeyName(vk);
    return reaction;
  }
  if (!SetModifier(held_, vk, true)) {
    const std::wstring name = KeyName(vk);
    // A key without a name leaves the last named key in place.
    if (!name.empty()) {
      held_.name = name;
      held_.key = vk;
    }
  }
  return Evaluate();
}

CaptureReaction HotkeyCaptureState::SysKeyDown(int32_t vk) {
  if (vk == kVkMenu) held_.alt = true;
  return Evaluate();
}

CaptureReaction HotkeyCaptureState::AfterRelease() {
  // A valid binding keeps its text after the release; otherwise the box falls back to "None".
  // Neither case asks for a notification, as the committed binding has not changed.
  if (held_.media != 0 || valid_) return CaptureReaction();
  return Text(L"None");
}

CaptureReaction HotkeyCaptureState::KeyUp(int32_t vk) {
  if (IsMediaKey(vk)) {
    held_.media = 0;
    return valid_ ? CaptureReaction() : Text(L"None");
  }
  // Clearing the name is enough to stop a later modifier from pairing with the released key;
  // held_.key may stay, since Evaluate tests the name.
  if (!SetModifier(held_, vk, false) && !KeyName(vk).empty()) held_.name.clear();
  return AfterRelease();
}

CaptureReaction HotkeyCaptureState::SysKeyUp(int32_t vk) {
  if (vk == kVkMenu) held_.alt = false;
  return AfterRelease();
}

CaptureReaction HotkeyCaptureState::Clear() {
  held_ = CaptureKeys();
  committed_ = CaptureKeys();
  valid_ = false;
  return Text(L"None");
}

CaptureReaction HotkeyCaptureState::Show(uint16_t binding) {
  held_ = CaptureKeys();
  valid_ = false;
  const int32_t mod = (binding >> 8) & 0xFF;
  held_.alt = (mod & kModAlt) != 0;
  held_.ctrl = (mod & kModCtrl) != 0;
  held_.shift = (mod & kModShift) != 0;
  held_.win = (mod & kModWin) != 0;
  // KeyDown decides whether the binding is valid and commits it, so the modifiers must be in held_
  // first.
  CaptureReaction reaction = KeyDown(binding & 0xFF);
  if (!valid_) {
    reaction.setText = true;
    reaction.text = L"None";
  }
  // These keys were not really pressed; left in held_, they would join the user's next press.
  held_ = CaptureKeys();
  return reaction;
}

HotkeyBinding HotkeyCaptureState::CommittedBinding() const {
  if (!valid_) return HotkeyBinding{};
  return HotkeyBinding{committed_.key, ModifierFlags(committed_)};
}

uint16_t HotkeyCaptureState::Committed() const { return PackBinding(CommittedBinding()); }

}  // namespace plk
