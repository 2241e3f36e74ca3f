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

void ShortcutKeys::LearnHeldModifiers(const std::vector<int>& down) {
  for (int vk = 0; vk < 256; ++vk)
    if (ModifierOf(vk) != 0) held_[vk] = false;
  for (int vk : down)
    if (vk > 0 && vk < 256 && ModifierOf(vk) != 0) held_[Sided(vk)] = true;
  // A Win held across is masked at its first taken combination, as a new one would be.
  winMasked_ = false;
}

int ShortcutKeys::MaskNotSent() {
  maskInFlight_ = false;
  return std::exchange(heldBackWin_, 0);
}

KeyVerdict ShortcutKeys::OnKey(int vk, bool up, bool injected) {
  KeyVerdict verdict;
  if (injected && vk == kMaskKey && up && maskInFlight_) {
    maskInFlight_ = false;
    verdict.releaseWin = std::exchange(heldBackWin_, 0);
  }
  if (injected || vk <= 0 || vk > 255) return verdict;
  if (ModifierOf(vk) != 0) {
    held_[Sided(vk)] = !up;
    if (ModifierOf(vk) == kModWin && up) {
      // Input sent from inside the hook goes ahead of the keys still to come; a Win release that
      // was already on its way when the mask key was sent waits for it, so that the shell never
      // sees Win go up unmasked.
      if (maskInFlight_ && heldBackWin_ == 0) {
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
  verdict.foreground = NeedsForeground(shortcut->id) && !repeat;
  if ((mod & kModWin) && !winMasked_) {
    winMasked_ = true;
    verdict.sendMask = true;
  }
  // The mask key also carries the foreground right to the agent (see ShortcutHook).
  if (verdict.foreground) verdict.sendMask = true;
  if (verdict.sendMask) maskInFlight_ = true;
  return verdict;
}

}  // namespace plk
