/*
 * Finds what stands against a hotkey and words it for the page. FindHotkeyConflict gathers clashes
 * from the command table and the refused list, and HotkeyConflictText turns them into a note;
 * CommandListRow checks the refused list itself for one command's row. Bindings are compared as
 * packed words, so key and modifiers must both match.
 */
#include "prefs/HotkeyConflicts.h"

#include "common/CommandTable.h"
#include "common/HotkeyText.h"
#include "prefs/HotkeyCaptureState.h"

namespace plk {

HotkeyConflict FindHotkeyConflict(const HotkeyTable& table, const HotkeyBinding& binding, int listPosition,
                                  const std::vector<RefusedHotkey>& refused) {
  HotkeyConflict conflict;
  const uint16_t word = PackBinding(binding);
  if (word == 0) return conflict;
  for (int position = 0; position < kCommandCount; ++position) {
    // The command being edited does not conflict with its own entry; -1 matches no position, so
    // the whole table is checked.
    if (position == listPosition) continue;
    const CommandInfo* command = CommandAtListPosition(position);
    if (command && PackBinding(table[command->slot]) == word) conflict.alsoBoundTo.push_back(command->id);
  }
  for (const RefusedHotkey& entry : refused) {
    if (PackBinding(entry.binding) != word) continue;
    (entry.takenOver ? conflict.takenOver : conflict.refused) = true;
  }
  return conflict;
}

std::wstring CommandListRow(CommandId id, const HotkeyBinding& binding, const std::vector<RefusedHotkey>& refused,
                            bool takeOver) {
  std::wstring row = std::wstring(CommandWithId(id).toolName) + L"\t" + HotkeyText(binding);
  for (const RefusedHotkey& entry : refused) {
    // The binding must match as well as the command, so the mark goes away once the command is
    // given another combination.
    if (entry.id == id && PackBinding(entry.binding) == PackBinding(binding) && !(entry.takenOver && takeOver)) {
      row += L" (refused)";
      break;
    }
  }
  return row;
}

std::wstring HotkeyConflictText(const HotkeyConflict& conflict, bool takeOver) {
  std::wstring text;
  if (!conflict.alsoBoundTo.empty()) {
    text = L"Also bound to ";
    for (size_t i = 0; i < conflict.alsoBoundTo.size(); ++i) {
      if (i > 0) text += L", ";
      text += L"\"" + std::wstring(CommandWithId(conflict.alsoBoundTo[i]).toolName) + L"\"";
    }
    text += L".";
  }
  // Tested first, so a taken-over combination is not also reported as refused; with takeOver off
  // it falls to the refusal below.
  if (conflict.takenOver && takeOver) {
    if (!text.empty()) text += L"\r\n";
    text += L"Windows uses this combination; Plektra takes it over while it runs.";
  } else if (conflict.refused || conflict.takenOver) {
    if (!text.empty()) text += L"\r\n";
    text += L"Windows refused this hotkey: another program uses it.";
  }
  return text;
}

}  // namespace plk
