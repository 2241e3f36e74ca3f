// The agent's registration passes and what the user learns of the hotkeys the system refused:
// on Windows 10 and 11 the shell itself holds most of the default Win-key combinations, and
// other programs hold others. Windows' own shortcuts are taken over with a low-level keyboard
// hook (which sees a key before the shell does) when the user said so; another program's never
// are. What stays refused must not go unnoticed.
#include <string>

#include "agent/commands/ShortcutKeys.h"

#include "agent/commands/HotkeyRegistration.h"
#include "agent/commands/RefusalNotice.h"
#include "agent/shell/Agent.h"
#include "common/ConfigFile.h"
#include "common/ControlMessages.h"
#include "common/DiagnosticsLog.h"

namespace plk {

namespace {

// Hands Windows' own shortcuts among the refused combinations to the keyboard hook, while the
// setting allows it. Another program's, Windows' that it keeps from hooks, and those an earlier
// command of ours holds stay refused.
void TakeOverHeldCombinations(Agent& agent) {
  agent.shortcutHook.Stop();
  if (!agent.settings.TakeOverShortcuts) return;
  std::vector<TakenOverShortcut> shortcuts;
  for (const RefusedHotkey& refused : agent.refusedHotkeys)
    if (refused.refusal == Refusal::HeldByWindows) shortcuts.push_back({refused.id, refused.binding});
  if (shortcuts.empty()) return;
  if (!agent.shortcutHook.Start(agent.mainWindow, shortcuts)) {
    LogEvent(LogLevel::Warning, "hotkey", "keyboard-hook-not-started", L"the keyboard hook could not start: the combinations Windows holds stay refused");
    return;
  }
  for (RefusedHotkey& refused : agent.refusedHotkeys)
    if (refused.refusal == Refusal::HeldByWindows) refused.refusal = Refusal::TakenOver;
}

std::vector<RefusedHotkey> StillRefused(const std::vector<RefusedHotkey>& refused) {
  std::vector<RefusedHotkey> still;
  for (const RefusedHotkey& entry : refused)
    if (!entry.takenOver()) still.push_back(entry);
  return still;
}

const char* LogEventOf(Refusal refusal) {
  switch (refusal) {
    case Refusal::TakenOver:
      return "hotkey-taken-over";  // from Windows
    case Refusal::OtherProgram:
      return "hotkey-held-by-other-program";
    case Refusal::Refused:
    case Refusal::HeldByWindows:
      break;
  }
  return "hotkey-refused";  // by the system
}

}  // namespace

void RegisterAgentHotkeys(const HotkeyTable& hotkeys) {
  TheAgent().refusedHotkeys = RegisterHotkeys(TheAgent().mainWindow, hotkeys);
  FollowTakeOverSetting();
}

void FollowTakeOverSetting() {
  Agent& agent = TheAgent();
  for (RefusedHotkey& refused : agent.refusedHotkeys)
    if (refused.takenOver()) refused.refusal = Refusal::HeldByWindows;
  TakeOverHeldCombinations(agent);
  WriteRefusedHotkeys(RefusedHotkeysPath(), agent.refusedHotkeys);
  for (const RefusedHotkey& refused : agent.refusedHotkeys)
    LogEvent(LogLevel::Warning, "hotkey", LogEventOf(refused.refusal), RefusalLine(refused));
  // At start-up neither the tray icon nor the display exists yet; start-up reports then.
  if (agent.osd) ReportRefusedHotkeys();
}

void UnregisterAgentHotkeys() {
  Agent& agent = TheAgent();
  UnregisterHotkeys(agent.mainWindow);
  agent.shortcutHook.Stop();
}

void SuspendHotkeys(WPARAM suspend, DWORD toolPid) {
  Agent& agent = TheAgent();
  if (suspend == 1) {
    // Only a settings tool that runs may take the hotkeys away, and only for as long as it runs.
    if (!agent.settingsTool.Start(toolPid, agent.mainWindow, WM_SETTINGSTOOLENDED)) {
      LogEvent(LogLevel::Warning, "hotkey", "suspend-refused",
               toolPid ? FormatText(L"process %lu is not a running settings tool: the hotkeys stay", toolPid)
                       : std::wstring(L"no settings tool runs: the hotkeys stay"));
      return;
    }
    agent.hotkeysSuspended = true;
    LogEvent(LogLevel::Info, "hotkey", "hotkeys-released-for-settings-tool", FormatText(L"released while the settings tool (process %lu) is open", agent.settingsTool.pid()));
    UnregisterAgentHotkeys();
    return;
  }
  agent.settingsTool.Stop();
  agent.hotkeysSuspended = false;
  HotkeyTable hotkeys{};
  if (!LoadConfigUnlessBusy(&hotkeys, nullptr)) {
    RetryReloadLater();  // which registers the hotkeys once the file can be read
    return;
  }
  // Bindings still held from before (a resume without a suspend) would read as refused.
  UnregisterAgentHotkeys();
  RegisterAgentHotkeys(hotkeys);
}

void OnSettingsToolEnded() {
  Agent& agent = TheAgent();
  // A late message of a watch already stopped (the tool resumed, then ended) changes nothing.
  if (!agent.hotkeysSuspended || !agent.settingsTool.Ended()) return;
  LogEvent(LogLevel::Warning, "hotkey", "settings-tool-gone",
           FormatText(L"the settings tool (process %lu) ended without giving the hotkeys back: they are taken back",
                      agent.settingsTool.pid()));
  SuspendHotkeys(0, 0);
}

bool HotkeysHeldForSettingsTool() {
  Agent& agent = TheAgent();
  if (agent.hotkeysSuspended && agent.settingsTool.Ended()) {
    // Its end is on its way as a message; a reload before it takes the hotkeys back already.
    agent.settingsTool.Stop();
    agent.hotkeysSuspended = false;
  }
  return agent.hotkeysSuspended;
}

void ReportRefusedHotkeys() {
  Agent& agent = TheAgent();
  const std::vector<RefusedHotkey> refused = StillRefused(agent.refusedHotkeys);
  if (SameRefusals(refused, agent.reportedRefusals)) return;
  agent.reportedRefusals = refused;
  if (refused.empty()) return;
  const std::wstring text = RefusalNotice(refused);
  if (agent.tray.present()) {
    LogEvent(LogLevel::Info, "hotkey", "hotkey-refusal-told-by-balloon", text);
    agent.tray.ShowBalloon(TrayIcon::Balloon::RefusedHotkeys, text.c_str(), L"Plektra Hotkeys");
  } else if (agent.osd) {
    LogEvent(LogLevel::Info, "hotkey", "hotkey-refusal-told-on-display", text);
    agent.osd->Show(text, false);
  }
}

}  // namespace plk
