#pragma once
// The shortcuts Windows 10 and 11 keep for their shell (Microsoft's published list of Windows
// logo key shortcuts): the only combinations the agent may take over from Windows with its
// keyboard hook, and only with the user's say. A combination outside this list that the system
// refuses is another program's, and stays that program's.
#include <cstddef>
#include <string>

#include "common/HotkeyBinding.h"

namespace plk {

// The Windows versions a shortcut belongs to.
constexpr unsigned kWindows10 = 1;
constexpr unsigned kWindows11 = 2;

struct WindowsShortcut {
  int32_t key;         // virtual-key code
  int32_t lastKey;     // the same, or the last of a run of keys with one meaning (Win + 0 to 9)
  int32_t mod;         // kModWin | ...
  const wchar_t* use;  // what Windows does with it, in words that follow "Windows' "
  unsigned versions;   // kWindows10 | kWindows11
  // Windows keeps it even from a low-level keyboard hook (Win + L, Ctrl + Alt + Del): a binding
  // on it is refused and cannot be taken over.
  bool keptFromHooks = false;
};

// The whole list, `count` rows.
const WindowsShortcut* WindowsShortcuts(size_t& count);

// The row of the binding's combination (MOD_NOREPEAT and other flags aside), or nullptr.
const WindowsShortcut* FindWindowsShortcut(const HotkeyBinding& binding);

// Whether the agent may take the combination from Windows: one of Windows' own, and not one
// that Windows keeps from hooks.
bool MayTakeOverFromWindows(const HotkeyBinding& binding);

// "Win + Shift + S: Windows' screen snip"; empty for a combination outside the list.
std::wstring WindowsUseLine(const HotkeyBinding& binding);
// "Windows' screen snip"; empty for a combination outside the list.
std::wstring WindowsUse(const HotkeyBinding& binding);

}  // namespace plk
