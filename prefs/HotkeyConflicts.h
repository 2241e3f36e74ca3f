#pragma once
// Whether a combination being set on the hotkeys page is already taken: bound to another command
// of the table, or refused by the system at the agent's last registration (another program
// holds it). Shown beside the capture box before the user saves.
#include <string>
#include <vector>

#include "common/CommandId.h"
#include "common/HotkeyTable.h"
#include "common/RefusedHotkeys.h"

namespace plk {

struct HotkeyConflict {
  std::vector<CommandId> alsoBoundTo;  // other commands with the same combination, in list order
  bool refused = false;                // the system would not give the agent this combination

  bool any() const { return refused || !alsoBoundTo.empty(); }
};

// For the combination meant for the command at `listPosition` (a CommandId; -1 for none). An
// unbound combination conflicts with nothing.
HotkeyConflict FindHotkeyConflict(const HotkeyTable& table, const HotkeyBinding& binding, int listPosition,
                                  const std::vector<RefusedHotkey>& refused);

// The text beside the capture box; empty when there is no conflict.
std::wstring HotkeyConflictText(const HotkeyConflict& conflict);

}  // namespace plk
