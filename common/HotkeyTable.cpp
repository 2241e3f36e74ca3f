#include "common/HotkeyTable.h"

#include "common/CommandTable.h"

namespace plk {

HotkeyBinding& BindingOf(HotkeyTable& table, CommandId id) {
  return table[CommandWithId(id).slot];
}

const HotkeyBinding& BindingOf(const HotkeyTable& table, CommandId id) {
  return table[CommandWithId(id).slot];
}

void SetDefaultHotkeys(HotkeyTable& table) {
  for (int slot = 0; slot < kCommandCount; ++slot) table[slot] = CommandAtSlot(slot).defaultBinding;
}

}  // namespace plk
