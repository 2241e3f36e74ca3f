// The agent's registration passes and what the user learns of the hotkeys the system refused:
// on Windows 10 and 11 the shell itself holds most of the default Win-key combinations, and
// other programs hold others. Windows' own shortcuts are taken over with a low-level keyboard
// hook (which sees a key before the shell does) when the user said so; another program's never
// are. What stays refused must not go unnoticed.
#include <string>

#include "agent/commands/ShortcutKeys.h"

#include "agent/commands/HotkeyRegistration.h"
#include "agent/commands/RefusalNotice.h"
#include "agent/osd/OsdWindow.h"
#include "agent/shell/AgentHotkeys.h"
#include "agent/shell/SettingsDistribution.h"
#include "agent/shell/TrayIcon.h"
#include "common/ConfigFile.h"
#include "common/ControlMessages.h"
#include "common/DiagnosticsLog.h"

namespace plk {

namespace {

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

// Hands Windows' own shortcuts among the refused combinations to the keyboard hook, while the
// setting allows it. Another program's, Windows' that it keeps from hooks, and those an earlier
// command of ours holds stay refused.
void AgentHotkeys::TakeOverHeldCombinations() {
  shortcutHook_.Stop();
  if (!settings_.TakeOverShortcuts) return;
  std::vector<TakenOverShortcut> shortcuts;
  for (const RefusedHotkey& refused : refused_)
    if (refused.refusal == Refusal::HeldByWindows) shortcuts.push_back({refused.id, refused.binding});
  if (shortcuts.empty()) return;
  if (!shortcutHook_.Start(mainWindow_, shortcuts)) {
    LogEvent(LogLevel::Warning, "hotkey", "keyboard-hook-not-started", L"the keyboard hook could not start: the combinations Windows holds stay refused");
    return;
  }
  for (RefusedHotkey& refused : refused_)
    if (refused.refusal == Refusal::HeldByWindows) refused.refusal = Refusal::TakenOver;
}

void AgentHotkeys::Register(const HotkeyTable& hotkeys) {
  refused_ = RegisterHotkeys(mainWindow_, hotkeys);
  FollowTakeOverSetting();
}

void AgentHotkeys::FollowTakeOverSetting() {
  for (RefusedHotkey& refused : refused_)
    if (refused.takenOver()) refused.refusal = Refusal::HeldByWindows;
  TakeOverHeldCombinations();
  WriteRefusedHotkeys(RefusedHotkeysPath(), refused_);
  for (const RefusedHotkey& refused : refused_)
    LogEvent(LogLevel::Warning, "hotkey", LogEventOf(refused.refusal), RefusalLine(refused));
  // At start-up neither the tray icon nor the display exists yet; start-up reports then.
  if (osd_) ReportRefused();
}

void AgentHotkeys::Unregister() {
  UnregisterHotkeys(mainWindow_);
  shortcutHook_.Stop();
}

void AgentHotkeys::Suspend(WPARAM suspend, DWORD toolPid) {
  if (suspend == 1) {
    // Only a settings tool that runs may take the hotkeys away, and only for as long as it runs.
    if (!settingsTool_.Start(toolPid, mainWindow_, WM_SETTINGSTOOLENDED)) {
      LogEvent(LogLevel::Warning, "hotkey", "suspend-refused",
               toolPid ? FormatText(L"process %lu is not a running settings tool: the hotkeys stay", toolPid)
                       : std::wstring(L"no settings tool runs: the hotkeys stay"));
      return;
    }
    suspended_ = true;
    LogEvent(LogLevel::Info, "hotkey", "hotkeys-released-for-settings-tool", FormatText(L"released while the settings tool (process %lu) is open", settingsTool_.pid()));
    Unregister();
    return;
  }
  settingsTool_.Stop();
  suspended_ = false;
  HotkeyTable hotkeys{};
  if (!LoadConfigUnlessBusy(&hotkeys, nullptr)) {
    RetryReloadLater(mainWindow_);  // which registers the hotkeys once the file can be read
    return;
  }
  // Bindings still held from before (a resume without a suspend) would read as refused.
  Unregister();
  Register(hotkeys);
}

void AgentHotkeys::OnSettingsToolEnded() {
  // A late message of a watch already stopped (the tool resumed, then ended) changes nothing.
  if (!suspended_ || !settingsTool_.Ended()) return;
  LogEvent(LogLevel::Warning, "hotkey", "settings-tool-gone",
           FormatText(L"the settings tool (process %lu) ended without giving the hotkeys back: they are taken back",
                      settingsTool_.pid()));
  Suspend(0, 0);
}

bool AgentHotkeys::HeldForSettingsTool() {
  if (suspended_ && settingsTool_.Ended()) {
    // Its end is on its way as a message; a reload before it takes the hotkeys back already.
    settingsTool_.Stop();
    suspended_ = false;
  }
  return suspended_;
}

std::vector<RefusedHotkey> AgentHotkeys::StillRefused() const {
  std::vector<RefusedHotkey> still;
  for (const RefusedHotkey& entry : refused_)
    if (!entry.takenOver()) still.push_back(entry);
  return still;
}

void AgentHotkeys::ReportRefused() {
  const std::vector<RefusedHotkey> refused = StillRefused();
  if (SameRefusals(refused, reported_)) return;
  reported_ = refused;
  if (refused.empty()) return;
  const std::wstring text = RefusalNotice(refused);
  if (tray_.present()) {
    LogEvent(LogLevel::Info, "hotkey", "hotkey-refusal-told-by-balloon", text);
    tray_.ShowBalloon(TrayIcon::Balloon::RefusedHotkeys, text.c_str(), L"Plektra Hotkeys");
  } else if (osd_) {
    LogEvent(LogLevel::Info, "hotkey", "hotkey-refusal-told-on-display", text);
    osd_->Show(text, false);
  }
}

}  // namespace plk
