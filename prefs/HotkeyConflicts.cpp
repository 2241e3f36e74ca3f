#include "prefs/HotkeyConflicts.h"

#include "common/CommandTable.h"
#include "common/HotkeyText.h"
#include "common/WindowsShortcuts.h"
#include "prefs/HotkeyCaptureState.h"

namespace plk {

namespace {

std::wstring Capitalized(const wchar_t* words) {
  std::wstring text = words;
  if (!text.empty() && text[0] >= L'a' && text[0] <= L'z') text[0] = static_cast<wchar_t>(text[0] - L'a' + L'A');
  return text;
}

}  // namespace

bool HotkeyConflict::any() const {
  return !alsoBoundTo.empty() || refusal.has_value() || FindWindowsShortcut(binding) != nullptr;
}

HotkeyConflict FindHotkeyConflict(const HotkeyTable& table, const HotkeyBinding& binding, int listPosition,
                                  const std::vector<RefusedHotkey>& refused) {
  HotkeyConflict conflict;
  const uint16_t word = PackBinding(binding);
  if (word == 0) return conflict;
  conflict.binding = binding;
  for (int position = 0; position < kCommandCount; ++position) {
    if (position == listPosition) continue;
    const CommandInfo* command = CommandAtListPosition(position);
    if (command && PackBinding(table[command->slot]) == word) conflict.alsoBoundTo.push_back(command->id);
  }
  for (const RefusedHotkey& entry : refused) {
    if (PackBinding(entry.binding) != word) continue;
    // Another command refused for our own earlier one says nothing about who else holds it.
    if (!conflict.refusal || *conflict.refusal == Refusal::Refused) conflict.refusal = entry.refusal;
  }
  return conflict;
}

std::optional<Refusal> ExpectedRefusal(const HotkeyBinding& binding, std::optional<Refusal> lastPass, bool takeOver) {
  if (lastPass == Refusal::OtherProgram) return lastPass;
  const WindowsShortcut* windows = FindWindowsShortcut(binding);
  if (windows && !windows->keptFromHooks) return takeOver ? Refusal::TakenOver : Refusal::Refused;
  if (windows) return Refusal::Refused;
  if (lastPass == Refusal::TakenOver || lastPass == Refusal::HeldByWindows) return Refusal::Refused;
  return lastPass;
}

std::wstring CommandListRow(CommandId id, const HotkeyBinding& binding, const std::vector<RefusedHotkey>& refused,
                            bool takeOver) {
  std::wstring row = std::wstring(CommandWithId(id).toolName) + L"\t" + HotkeyText(binding);
  for (const RefusedHotkey& entry : refused) {
    if (entry.id != id || PackBinding(entry.binding) != PackBinding(binding) || binding.key == 0) continue;
    if (const std::optional<Refusal> state = ExpectedRefusal(binding, entry.refusal, takeOver))
      row += std::wstring(L" (") + RefusalWords(*state) + L")";
    break;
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
  const std::optional<Refusal> state = ExpectedRefusal(conflict.binding, conflict.refusal, takeOver);
  if (!state) return text;
  if (!text.empty()) text += L"\r\n";
  text += Capitalized(RefusalWords(*state)) + L": ";
  const WindowsShortcut* windows = FindWindowsShortcut(conflict.binding);
  const std::wstring use = WindowsUse(conflict.binding);
  if (*state == Refusal::OtherProgram) {
    text += L"Plektra cannot have it; choose other keys.";
  } else if (*state == Refusal::TakenOver) {
    text += use + L", Plektra's while it runs.";
  } else if (windows && windows->keptFromHooks) {
    text += use + L", which Windows keeps for itself.";
  } else if (windows) {
    text += use + L". Check \"Take over Windows shortcuts\" to use it.";
  } else {
    text += L"the system would not give it to Plektra.";
  }
  return text;
}

}  // namespace plk
