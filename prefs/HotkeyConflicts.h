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
  bool takenOver = false;              // Windows holds it and the agent's keyboard hook took it

  bool any() const { return refused || takenOver || !alsoBoundTo.empty(); }
};

// For the combination meant for the command at `listPosition` (a CommandId; -1 for none). An
// unbound combination conflicts with nothing.
HotkeyConflict FindHotkeyConflict(const HotkeyTable& table, const HotkeyBinding& binding, int listPosition,
                                  const std::vector<RefusedHotkey>& refused);

// The text beside the capture box; empty when there is no conflict. With `takeOver` off (the
// page's "Take over Windows shortcuts"), a combination the agent took over is refused again.
std::wstring HotkeyConflictText(const HotkeyConflict& conflict, bool takeOver = true);

// A row of the command list: the command's name, a tab, its binding ("None" when unbound), and
// " (refused)" when the agent's last pass could not have it for that command.
std::wstring CommandListRow(CommandId id, const HotkeyBinding& binding, const std::vector<RefusedHotkey>& refused,
                            bool takeOver);

}  // namespace plk
