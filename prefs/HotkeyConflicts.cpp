#include "prefs/HotkeyConflicts.h"

#include "common/CommandTable.h"
#include "prefs/HotkeyCaptureState.h"

namespace plk {

HotkeyConflict FindHotkeyConflict(const HotkeyTable& table, const HotkeyBinding& binding, int listPosition,
                                  const std::vector<RefusedHotkey>& refused) {
  HotkeyConflict conflict;
  const uint16_t word = PackBinding(binding);
  if (word == 0) return conflict;
  for (int position = 0; position < kCommandCount; ++position) {
    if (position == listPosition) continue;
    const CommandInfo* command = CommandAtListPosition(position);
    if (command && PackBinding(table[command->slot]) == word) conflict.alsoBoundTo.push_back(command->id);
  }
  for (const RefusedHotkey& entry : refused) {
    if (PackBinding(entry.binding) == word) conflict.refused = true;
  }
  return conflict;
}

std::wstring HotkeyConflictText(const HotkeyConflict& conflict) {
  std::wstring text;
  if (!conflict.alsoBoundTo.empty()) {
    text = L"Also bound to ";
    for (size_t i = 0; i < conflict.alsoBoundTo.size(); ++i) {
      if (i > 0) text += L", ";
      text += L"\"" + std::wstring(CommandWithId(conflict.alsoBoundTo[i]).toolName) + L"\"";
    }
    text += L".";
  }
  if (conflict.refused) {
    if (!text.empty()) text += L"\r\n";
    text += L"Windows refused this hotkey: another program uses it.";
  }
  return text;
}

}  // namespace plk
