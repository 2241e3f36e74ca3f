// The agent's registration passes and what the user learns of the hotkeys the system refused:
// on Windows 10 and 11 the shell itself holds several of the default Win-key combinations, and
// other programs hold others, so a refused binding is common and must not go unnoticed.
#include <string>

#include "agent/commands/HotkeyRegistration.h"
#include "agent/commands/RefusalNotice.h"
#include "agent/shell/Agent.h"
#include "common/DiagnosticsLog.h"

namespace plk {

void RegisterAgentHotkeys(const HotkeyTable& hotkeys) {
  Agent& agent = TheAgent();
  agent.refusedHotkeys = RegisterHotkeys(agent.mainWindow, hotkeys);
  WriteRefusedHotkeys(RefusedHotkeysPath(), agent.refusedHotkeys);
  for (const RefusedHotkey& refused : agent.refusedHotkeys)
    LogF("hotkey", L"refused by the system: %ls", RefusalLine(refused).c_str());
  // At start-up neither the tray icon nor the display exists yet; start-up reports then.
  if (agent.osd) ReportRefusedHotkeys();
}

void ReportRefusedHotkeys() {
  Agent& agent = TheAgent();
  if (SameRefusals(agent.refusedHotkeys, agent.reportedRefusals)) return;
  agent.reportedRefusals = agent.refusedHotkeys;
  if (agent.refusedHotkeys.empty()) return;
  const std::wstring text = RefusalNotice(agent.refusedHotkeys);
  if (agent.tray.present()) {
    Log("hotkey", L"told by balloon: " + text);
    agent.tray.ShowBalloon(text.c_str(), L"Plektra Hotkeys");
  } else if (agent.osd) {
    Log("hotkey", L"told on the display: " + text);
    agent.osd->Show(text, false);
  }
}

}  // namespace plk
