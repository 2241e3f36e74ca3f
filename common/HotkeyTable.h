#pragma once
// The 34 hotkey bindings, one per command, in slot order (CommandTable gives each slot's command).
#include "common/CommandId.h"
#include "common/HotkeyBinding.h"

namespace plk {

struct HotkeyTable {
  HotkeyBinding slots[kCommandCount];

  HotkeyBinding& operator[](int slot) { return slots[slot]; }
  const HotkeyBinding& operator[](int slot) const { return slots[slot]; }
};

// The binding of a command, found through its slot.
HotkeyBinding& BindingOf(HotkeyTable& table, CommandId id);
const HotkeyBinding& BindingOf(const HotkeyTable& table, CommandId id);

// Puts the default binding of every command into its slot (the settings tool's "Defaults").
void SetDefaultHotkeys(HotkeyTable& table);

}  // namespace plk
