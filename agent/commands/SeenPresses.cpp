#include "agent/commands/SeenPresses.h"

namespace plk {

namespace {

constexpr int kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12;
constexpr int kVkLShift = 0xA0, kVkRShift = 0xA1, kVkLControl = 0xA2, kVkRControl = 0xA3;
constexpr int kVkLMenu = 0xA4, kVkRMenu = 0xA5;

// Raw input names Shift, Ctrl and Alt by their generic codes, the hook by their left/right ones.
int Generic(int vk) {
  switch (vk) {
    case kVkLShift:
    case kVkRShift:
      return kVkShift;
    case kVkLControl:
    case kVkRControl:
      return kVkControl;
    case kVkLMenu:
    case kVkRMenu:
      return kVkMenu;
  }
  return vk;
}

}  // namespace

void SeenPresses::Drop(int n) {
  for (int i = n; i < count_; ++i) presses_[i - n] = presses_[i];
  count_ -= n;
}

void SeenPresses::Saw(int vk, uint32_t tick) {
  if (count_ == kSize) Drop(1);
  presses_[count_++] = {Generic(vk), tick};
}

bool SeenPresses::Reported(int vk, uint32_t tick) {
  // No key, or the code of a key made up by the keyboard driver (0xFF): nothing to match.
  if (vk <= 0 || vk >= 0xFF) return true;
  vk = Generic(vk);
  int old = 0;
  while (old < count_ && tick - presses_[old].tick > kForgetMs) ++old;
  Drop(old);
  for (int i = 0; i < count_; ++i) {
    if (presses_[i].vk != vk) continue;
    // Those before it were swallowed and not reported.
    Drop(i + 1);
    return true;
  }
  return false;
}

}  // namespace plk
