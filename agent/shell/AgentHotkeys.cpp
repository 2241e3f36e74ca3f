// The agent's registration passes and what the user learns of the hotkeys the system refused:
// on Windows 10 and 11 the shell itself holds most of the default Win-key combinations, and
// other programs hold others. Those held elsewhere are taken over with a low-level keyboard hook
// (which sees a key before the shell does); the rest must not go unnoticed.
#include <string>

#include "agent/commands/ShortcutKeys.h"

#include "agent/commands/HotkeyRegistration.h"
#include "agent/commands/RefusalNotice.h"
#include "agent/shell/Agent.h"
#include "common/DiagnosticsLog.h"

namespace plk {

namespace {

// Hands the combinations another program holds to the keyboard hook, unless the setting is off
// or Windows keeps them from hooks too. Those an earlier command of ours holds stay refused.
void TakeOverHeldCombinations(Agent& agent) {
  agent.shortcutHook.Stop();
  if (!agent.settings.TakeOverShortcuts) return;
  std::vector<TakenOverShortcut> shortcuts;
  for (const RefusedHotkey& refused : agent.refusedHotkeys)
    if (refused.heldElsewhere && !KeptByWindows(refused.binding)) shortcuts.push_back({refused.id, refused.binding});
  if (shortcuts.empty()) return;
  if (!agent.shortcutHook.Start(agent.mainWindow, shortcuts)) {
    Log("hotkey", L"the keyboard hook could not start: the combinations Windows holds stay refused");
    return;
  }
  for (RefusedHotkey& refused : agent.refusedHotkeys)
    refused.takenOver = refused.heldElsewhere && !KeptByWindows(refused.binding);
}

std::vector<RefusedHotkey> StillRefused(const std::vector<RefusedHotkey>& refused) {
  std::vector<RefusedHotkey> still;
  for (const RefusedHotkey& entry : refused)
    if (!entry.takenOver) still.push_back(entry);
  return still;
}

}  // namespace

void RegisterAgentHotkeys(const HotkeyTable& hotkeys) {
  Agent& agent = TheAgent();
  agent.refusedHotkeys = RegisterHotkeys(agent.mainWindow, hotkeys);
  TakeOverHeldCombinations(agent);
  WriteRefusedHotkeys(RefusedHotkeysPath(), agent.refusedHotkeys);
  for (const RefusedHotkey& refused : agent.refusedHotkeys)
    LogF("hotkey", refused.takenOver ? L"taken over from Windows: %ls" : L"refused by the system: %ls",
         RefusalLine(refused).c_str());
  // At start-up neither the tray icon nor the display exists yet; start-up reports then.
  if (agent.osd) ReportRefusedHotkeys();
}

void UnregisterAgentHotkeys() {
  Agent& agent = TheAgent();
  UnregisterHotkeys(agent.mainWindow);
  agent.shortcutHook.Stop();
}

void ReportRefusedHotkeys() {
  Agent& agent = TheAgent();
  const std::vector<RefusedHotkey> refused = StillRefused(agent.refusedHotkeys);
  if (SameRefusals(refused, agent.reportedRefusals)) return;
  agent.reportedRefusals = refused;
  if (refused.empty()) return;
  const std::wstring text = RefusalNotice(refused);
  if (agent.tray.present()) {
    Log("hotkey", L"told by balloon: " + text);
    agent.tray.ShowBalloon(TrayIcon::Balloon::RefusedHotkeys, text.c_str(), L"Plektra Hotkeys");
  } else if (agent.osd) {
    Log("hotkey", L"told on the display: " + text);
    agent.osd->Show(text, false);
  }
}

}  // namespace plk
