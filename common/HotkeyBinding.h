#pragma once
// One hotkey: a virtual-key code and the modifier flags handed unchanged to RegisterHotKey.
#include <cstdint>

namespace plk {

// Modifier flags, equal to MOD_ALT, MOD_CONTROL, MOD_SHIFT and MOD_WIN.
constexpr int32_t kModAlt = 1;
constexpr int32_t kModCtrl = 2;
constexpr int32_t kModShift = 4;
constexpr int32_t kModWin = 8;

struct HotkeyBinding {
  int32_t key = 0;  // virtual-key code; 0 means the command has no hotkey, whatever mod says
  int32_t mod = 0;  // kModAlt | kModCtrl | kModShift | kModWin
};

inline bool operator==(const HotkeyBinding& a, const HotkeyBinding& b) {
  return a.key == b.key && a.mod == b.mod;
}
inline bool operator!=(const HotkeyBinding& a, const HotkeyBinding& b) { return !(a == b); }

}  // namespace plk
