/*
 * Builds the welcome text from the top down: an opening that depends on the tray icon, one line
 * per named command from BindingLine, then a count of the refused hotkeys those lines leave out.
 */
#include "agent/shell/WelcomeText.h"

#include <algorithm>
#include <iterator>

#include "common/CommandTable.h"
#include "common/HotkeyText.h"

namespace plk {

namespace {

bool Refused(const std::vector<RefusedHotkey>& refused, CommandId id) {
  for (const RefusedHotkey& r : refused)
    if (r.id == id) return true;
  return false;
}

std::wstring BindingLine(const HotkeyTable& hotkeys, const std::vector<RefusedHotkey>& refused, CommandId id) {
  const HotkeyBinding& binding = BindingOf(hotkeys, id);
  std::wstring line = std::wstring(CommandWithId(id).toolName) + L": ";
  // Tested before the refusals, so a command with key 0 reads "no hotkey" even when its id is in
  // the refused list.
  if (binding.key == 0) return line + L"no hotkey";
  if (Refused(refused, id)) return line + L"none, " + HotkeyText(binding) + L" is taken";
  return line + HotkeyText(binding);
}

}  // namespace

std::wstring WelcomeText(bool inTray, const HotkeyTable& hotkeys, const std::vector<RefusedHotkey>& refused) {
  std::wstring text = inTray ? L"Settings: right-click this icon, then Settings."
                             : L"Plektra is running.\nSettings: Start menu, Plektra, Plektra Settings.";
  const CommandId named[] = {CommandId::PlayPause, CommandId::NextTrack, CommandId::ShowCurrent};
  for (CommandId id : named) text += L"\n" + BindingLine(hotkeys, refused, id);
  // The balloon takes the place of the one about refused hotkeys: the others are counted.
  size_t others = 0;
  // With PlayPause and two unnamed commands refused, others ends at 2, since PlayPause's own line
  // already says it is taken. At 0 no closing line is added.
  for (const RefusedHotkey& r : refused)
    if (std::find(std::begin(named), std::end(named), r.id) == std::end(named)) ++others;
  if (others == 1) text += L"\n1 other hotkey is taken: see the Hotkeys page of the settings.";
  if (others > 1) text += L"\n" + std::to_wstring(others) + L" other hotkeys are taken: see the Hotkeys page of the settings.";
  return text;
}

}  // namespace plk
