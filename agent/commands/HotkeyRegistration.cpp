#include "agent/commands/HotkeyRegistration.h"

#include <algorithm>

#include "common/CommandTable.h"
#include "common/WindowsShortcuts.h"

namespace plk {

Refusal RefusalOf(const RefusedHotkey& refused) {
  if (!refused.heldElsewhere) return Refusal::Refused;
  if (!FindWindowsShortcut(refused.binding)) return Refusal::OtherProgram;
  return MayTakeOverFromWindows(refused.binding) ? Refusal::HeldByWindows : Refusal::Refused;
}

std::vector<RefusedHotkey> RegisterHotkeys(HWND window, const HotkeyTable& table) {
  std::vector<RefusedHotkey> refused;
  std::vector<HotkeyBinding> claimed;  // by a command earlier in the order
  for (CommandId id : kHotkeyRegistrationOrder) {
    const HotkeyBinding& binding = BindingOf(table, id);
    if (binding.key == 0) continue;
    const bool ours = std::find(claimed.begin(), claimed.end(), binding) != claimed.end();
    claimed.push_back(binding);
    // Quit asks first; a held key asks once instead of once per repeat.
    const UINT noRepeat = id == CommandId::Quit ? MOD_NOREPEAT : 0;
    if (RegisterHotKey(window, static_cast<int>(id), static_cast<UINT>(binding.mod) | noRepeat,
                       static_cast<UINT>(binding.key)))
      continue;
    RefusedHotkey entry{id, binding};
    entry.heldElsewhere = !ours && GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
    entry.refusal = RefusalOf(entry);
    refused.push_back(entry);
  }
  return refused;
}

void UnregisterHotkeys(HWND window) {
  // Every id, held or not: one that was never registered is refused, and is not held either way.
  for (int id = 0; id < kCommandCount; ++id) UnregisterHotKey(window, id);
}

}  // namespace plk
