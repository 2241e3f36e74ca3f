#pragma once
// The agent's hotkeys as registered: the combinations the system refused at the last pass and
// those last told to the user, the keyboard hook that takes over Windows' own shortcuts, and the
// release of every hotkey while the settings tool has them.
#include <windows.h>

#include <memory>
#include <vector>

#include "agent/commands/ShortcutHook.h"
#include "agent/shell/SettingsToolWatch.h"
#include "common/HotkeyTable.h"
#include "common/RefusedHotkeys.h"
#include "common/Settings.h"

namespace plk {

class OsdWindow;
class TrayIcon;

class AgentHotkeys {
 public:
  // The agent's main window (null before it is made and once it is gone), its master settings
  // (TakeOverShortcuts) and where refusals are told: the owner's, which outlive this object.
  AgentHotkeys(const HWND& mainWindow, const Settings& settings, TrayIcon& tray,
               const std::unique_ptr<OsdWindow>& osd)
      : mainWindow_(mainWindow), settings_(settings), tray_(tray), osd_(osd) {}
  AgentHotkeys(const AgentHotkeys&) = delete;
  AgentHotkeys& operator=(const AgentHotkeys&) = delete;

  // Registers the table's hotkeys on the main window, takes over those of Windows' own shortcuts
  // that Windows holds (when the setting TakeOverShortcuts is on), keeps the refused ones in the
  // file the settings tool reads, and tells the user about those still refused once the tray icon
  // or the display exists.
  void Register(const HotkeyTable& hotkeys);
  // The master settings' TakeOverShortcuts has just changed: Windows' shortcuts among the refused
  // hotkeys are taken over or left to Windows accordingly, the file and the log follow.
  void FollowTakeOverSetting();
  // Unregisters every hotkey and removes the keyboard hook.
  void Unregister();
  // WM_SUSPENDHOTKEYS: 1 releases the hotkeys for the settings tool of process toolPid (0: the one
  // that runs), refused when that is no running settings tool; any other value registers them
  // again from config.xml.
  void Suspend(WPARAM suspend, DWORD toolPid);
  // WM_SETTINGSTOOLENDED: the tool that had the hotkeys released is gone; they are taken back.
  void OnSettingsToolEnded();
  // Whether the hotkeys stay released for the settings tool: it asked, and it still runs.
  bool HeldForSettingsTool();
  // Tells the user which hotkeys the system refused (a tray balloon, else the display), unless
  // the same ones were told last time.
  void ReportRefused();
  // The hotkeys the system refused at the last registration pass.
  const std::vector<RefusedHotkey>& refused() const { return refused_; }
  // Those of them not taken over: the ones the user has to hear about.
  std::vector<RefusedHotkey> StillRefused() const;
  // The keyboard hook: removed once the agent stops answering; installed again after a resume,
  // when Windows may have dropped it without a word.
  void StopHook() { shortcutHook_.Stop(); }
  void ReinstallHook() { shortcutHook_.Reinstall(); }

 private:
  void TakeOverHeldCombinations();

  const HWND& mainWindow_;
  const Settings& settings_;
  TrayIcon& tray_;
  const std::unique_ptr<OsdWindow>& osd_;
  std::vector<RefusedHotkey> refused_;
  std::vector<RefusedHotkey> reported_;  // those last told to the user
  // Takes over the refused combinations Windows itself holds, while the setting allows it.
  ShortcutHook shortcutHook_;
  // The settings tool is open and has the hotkeys released: a reload or a test registers none,
  // so every combination still reaches its capture box, until the tool gives them back.
  bool suspended_ = false;
  SettingsToolWatch settingsTool_;  // the tool that has them released, while it runs
};

}  // namespace plk
