#include "agent/shell/WelcomeText.h"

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
  if (binding.key == 0) return line + L"no hotkey";
  if (Refused(refused, id)) return line + L"none, " + HotkeyText(binding) + L" is taken";
  return line + HotkeyText(binding);
}

}  // namespace

std::wstring WelcomeText(bool inTray, const HotkeyTable& hotkeys, const std::vector<RefusedHotkey>& refused) {
  std::wstring text = inTray ? L"Settings: right-click this icon, then Settings."
                             : L"Plektra is running.\nSettings: Start menu, Plektra, Plektra Settings.";
  for (CommandId id : {CommandId::PlayPause, CommandId::NextTrack, CommandId::ShowCurrent})
    text += L"\n" + BindingLine(hotkeys, refused, id);
  return text;
}

}  // namespace plk
