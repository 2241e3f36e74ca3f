#pragma once
// The agent's process-wide objects. They live on the main thread from start-up to shutdown; the
// main window procedure reaches them here.
#include <windows.h>

#include <memory>
#include <vector>

#include "agent/osd/OsdWindow.h"
#include "agent/player/CITunesCOM.h"
#include "agent/shell/TrayIcon.h"
#include "common/HotkeyTable.h"
#include "common/RefusedHotkeys.h"
#include "common/Settings.h"

namespace plk {

struct Agent {
  HINSTANCE instance = nullptr;          // for icons and the tray menu
  HWND mainWindow = nullptr;             // class and title "Plektra", hidden top-level
  Settings settings{};                   // the master copy; every other object gets a copy of it
  std::unique_ptr<CITunesCOM> bridge;    // the connection to iTunes
  std::unique_ptr<OsdWindow> osd;        // the output display
  bool navReady = false;                 // track-navigation guard of the commands
  TrayIcon tray;
  // The hotkeys the system refused at the last registration pass, and those last told to the user.
  std::vector<RefusedHotkey> refusedHotkeys;
  std::vector<RefusedHotkey> reportedRefusals;
};

// The one agent of this process.
Agent& TheAgent();

// Copies the master settings into the bridge (which also learns the output display) and into
// the output display.
void DistributeSettings();

// Unregisters the hotkeys, loads config.xml again into the master settings and a fresh hotkey
// table, and registers that table. Returns after DistributeSettings.
void ReloadSettingsAndHotkeys();

// The reload 500 ms after the settings tool's last save.
void ReloadSettings();

// WM_TESTSETTINGS: reload now and show a test text.
void TestSettings();

// Exit, asking first whether to quit iTunes when the settings say so.
void RequestExit();

// Registers the table's hotkeys on the main window, keeps the refused ones in the file the
// settings tool reads, and tells the user about them once the tray icon or the display exists.
void RegisterAgentHotkeys(const HotkeyTable& hotkeys);
// Tells the user which hotkeys the system refused (a tray balloon, else the display), unless the
// same ones were told last time.
void ReportRefusedHotkeys();

// Shows the tray icon (connected tooltip first), owned by the agent's main window.
void AddTrayIcon();

}  // namespace plk
