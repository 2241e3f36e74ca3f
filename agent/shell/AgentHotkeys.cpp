// The agent's registration passes and what the user learns of the hotkeys the system refused:
// on Windows 10 and 11 the shell itself holds several of the default Win-key combinations, and
// other programs hold others, so a refused binding is common and must not go unnoticed.
#include <string>

#include "agent/commands/HotkeyRegistration.h"
#include "agent/shell/Agent.h"
#include "common/CommandTable.h"
#include "common/DiagnosticsLog.h"
#include "common/HotkeyText.h"

namespace plk {

namespace {

// The balloon holds 255 characters; longer lists end with a count of the rest.
constexpr size_t kBalloonChars = 255;

bool SameRefusals(const std::vector<RefusedHotkey>& a, const std::vector<RefusedHotkey>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].id != b[i].id || !(a[i].binding == b[i].binding)) return false;
  return true;
}

std::wstring RefusalLine(const RefusedHotkey& refused) {
  return std::wstring(CommandWithId(refused.id).toolName) + L" (" + HotkeyText(refused.binding) + L")";
}

std::wstring RefusalText(const std::vector<RefusedHotkey>& refused) {
  std::wstring text = refused.size() == 1 ? L"Plektra could not register this hotkey:"
                                          : L"Plektra could not register these hotkeys:";
  for (size_t i = 0; i < refused.size(); ++i) {
    const std::wstring line = L"\n" + RefusalLine(refused[i]);
    const std::wstring rest = L"\nand " + std::to_wstring(refused.size() - i) + L" more";
    const bool last = i + 1 == refused.size();
    if (text.size() + line.size() + (last ? 0 : rest.size()) > kBalloonChars) {
      text += rest;
      break;
    }
    text += line;
  }
  return text;
}

}  // namespace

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
  const std::wstring text = RefusalText(agent.refusedHotkeys);
  if (agent.tray.present()) {
    Log("hotkey", L"told by balloon: " + text);
    agent.tray.ShowBalloon(text.c_str(), L"Plektra Hotkeys");
  } else if (agent.osd) {
    Log("hotkey", L"told on the display: " + text);
    agent.osd->Show(text, false);
  }
}

}  // namespace plk
