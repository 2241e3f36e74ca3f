#pragma once
// The agent's process-wide objects. They live on the main thread from start-up to shutdown; the
// main window procedure reaches them here.
#include <windows.h>

#include <memory>

#include "agent/osd/OsdWindow.h"
#include "agent/player/CITunesCOM.h"
#include "agent/shell/TrayIcon.h"
#include "common/Settings.h"

namespace plk {

struct Agent {
  HINSTANCE instance = nullptr;          // for icons and the tray menu
  HWND mainWindow = nullptr;             // class and title "Plektra", message-only
  Settings settings{};                   // the master copy; every other object gets a copy of it
  std::unique_ptr<CITunesCOM> bridge;    // the connection to iTunes
  std::unique_ptr<OsdWindow> osd;        // the output display
  bool navReady = false;                 // track-navigation guard of the commands
  bool updateBalloonShown = false;       // a balloon click opens the website once this is set
  TrayIcon tray;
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

// Shows the tray icon (connected tooltip first), owned by the agent's main window.
void AddTrayIcon();

}  // namespace plk
