#pragma once
// Whether a combination being set on the hotkeys page is already taken: bound to another command
// of the table, refused by the system at the agent's last registration, or one of Windows' own
// shortcuts. Shown beside the capture box before the user saves, and as each row's mark, in the
// words of RefusalWords.
#include <optional>
#include <string>
#include <vector>

#include "common/CommandId.h"
#include "common/HotkeyTable.h"
#include "common/RefusedHotkeys.h"

namespace plk {

struct HotkeyConflict {
  HotkeyBinding binding;
  std::vector<CommandId> alsoBoundTo;  // other commands with the same combination, in list order
  // What the agent's last pass made of the combination (for any command), when it was refused.
  std::optional<Refusal> refusal;

  bool any() const;
};

// For the combination meant for the command at `listPosition` (a CommandId; -1 for none). An
// unbound combination conflicts with nothing.
HotkeyConflict FindHotkeyConflict(const HotkeyTable& table, const HotkeyBinding& binding, int listPosition,
                                  const std::vector<RefusedHotkey>& refused);

// What the agent will make of a combination with the page's "Take over Windows shortcuts" as it
// stands (`takeOver`): one of Windows' own is taken over, or refused while the box is clear; one
// the last pass found another program holding is that program's. Nothing for a combination
// that is free as far as is known.
std::optional<Refusal> ExpectedRefusal(const HotkeyBinding& binding, std::optional<Refusal> lastPass, bool takeOver);

// The text beside the capture box; empty when there is no conflict. It names what Windows uses
// the combination for.
std::wstring HotkeyConflictText(const HotkeyConflict& conflict, bool takeOver);

// A row of the command list: the command's name, a tab, its binding ("None" when unbound), and
// its mark, " (taken over from Windows)", " (used by another program)" or " (refused)", when the
// agent's last pass could not register it for that command.
std::wstring CommandListRow(CommandId id, const HotkeyBinding& binding, const std::vector<RefusedHotkey>& refused,
                            bool takeOver);

}  // namespace plk
