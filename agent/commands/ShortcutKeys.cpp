#include "agent/commands/ShortcutKeys.h"

#include <utility>

#include "common/CommandTable.h"

namespace plk {

namespace {

constexpr int kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12;
constexpr int kVkLWin = 0x5B, kVkRWin = 0x5C;
constexpr int kVkLShift = 0xA0, kVkRShift = 0xA1, kVkLControl = 0xA2, kVkRControl = 0xA3;
constexpr int kVkLMenu = 0xA4, kVkRMenu = 0xA5;
constexpr int kVkDelete = 0x2E;

// The modifier flag a key stands for, or 0. The hook reports left and right keys; the generic
// codes count as the left ones.
int32_t ModifierOf(int vk) {
  switch (vk) {
    case kVkLWin:
    case kVkRWin:
      return kModWin;
    case kVkShift:
    case kVkLShift:
    case kVkRShift:
      return kModShift;
    case kVkControl:
    case kVkLControl:
    case kVkRControl:
      return kModCtrl;
    case kVkMenu:
    case kVkLMenu:
    case kVkRMenu:
      return kModAlt;
  }
  return 0;
}

int Sided(int vk) {
  switch (vk) {
    case kVkShift:
      return kVkLShift;
    case kVkControl:
      return kVkLControl;
    case kVkMenu:
      return kVkLMenu;
  }
  return vk;
}

}  // namespace

bool KeptByWindows(const HotkeyBinding& binding) {
  const int32_t mod = binding.mod & (kModAlt | kModCtrl | kModShift | kModWin);
  if (binding.key == 'L' && mod == kModWin) return true;
  return binding.key == kVkDelete && (mod & (kModCtrl | kModAlt)) == (kModCtrl | kModAlt);
}

bool NeedsForeground(CommandId id) { return CommandWithId(id).foreground; }

ShortcutKeys::ShortcutKeys(std::vector<TakenOverShortcut> shortcuts) : shortcuts_(std::move(shortcuts)) {}

int32_t ShortcutKeys::Modifiers() const {
  int32_t mod = 0;
  if (held_[kVkLWin] || held_[kVkRWin]) mod |= kModWin;
  if (held_[kVkLShift] || held_[kVkRShift]) mod |= kModShift;
  if (held_[kVkLControl] || held_[kVkRControl]) mod |= kModCtrl;
  if (held_[kVkLMenu] || held_[kVkRMenu]) mod |= kModAlt;
  return mod;
}

const TakenOverShortcut* ShortcutKeys::Find(int vk, int32_t mod) const {
  for (const TakenOverShortcut& s : shortcuts_)
    if (s.binding.key == vk && (s.binding.mod & 0xF) == mod) return &s;
  return nullptr;
}

KeyVerdict ShortcutKeys::OnKey(int vk, bool up, bool injected) {
  KeyVerdict verdict;
  if (injected || vk <= 0 || vk > 255) return verdict;
  if (ModifierOf(vk) != 0) {
    held_[Sided(vk)] = !up;
    if (ModifierOf(vk) == kModWin && up) {
      // The shell must see the mask key before Win goes up; while it is not out yet, this
      // release waits and is sent after it.
      if ((maskPending_ || maskSending_) && heldBackWin_ == 0) {
        heldBackWin_ = vk;
        verdict.swallow = true;
      }
      if (!held_[kVkLWin] && !held_[kVkRWin]) winMasked_ = false;
    }
    return verdict;
  }
  if (up) {
    verdict.swallow = swallowed_[vk];
    swallowed_[vk] = false;
    return verdict;
  }
  const int32_t mod = Modifiers();
  const TakenOverShortcut* shortcut = Find(vk, mod);
  if (!shortcut) {
    // A repeat that no longer matches (a modifier let go) reaches the program, and so will the
    // release that follows it.
    swallowed_[vk] = false;
    return verdict;
  }
  const bool repeat = swallowed_[vk];
  swallowed_[vk] = true;
  verdict.swallow = true;
  verdict.command = static_cast<int>(shortcut->id);
  // The foreground is needed once per press, not for each repeat of a held key.
  const bool unlock = NeedsForeground(shortcut->id) && !repeat;
  if (((mod & kModWin) && !winMasked_) || unlock) {
    if (mod & kModWin) winMasked_ = true;
    unlockPending_ = unlockPending_ || unlock;
    verdict.sendMask = !maskPending_;
    maskPending_ = true;
  }
  return verdict;
}

MaskKeys ShortcutKeys::TakeMaskKeys() {
  MaskKeys keys;
  keys.unlockForeground = unlockPending_;
  keys.releaseWin = heldBackWin_;
  maskPending_ = false;
  unlockPending_ = false;
  heldBackWin_ = 0;
  maskSending_ = true;
  return keys;
}

int ShortcutKeys::MaskKeysSent() {
  maskSending_ = false;
  return std::exchange(heldBackWin_, 0);
}

}  // namespace plk
