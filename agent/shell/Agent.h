#pragma once
// The agent's process-wide objects. They live on the main thread from start-up to shutdown; the
// main window procedure reaches them here.
#include <windows.h>

#include "common/Settings.h"

namespace plk {

struct Agent {
  HINSTANCE instance = nullptr;  // for icons, the tray menu and the about box
  HWND mainWindow = nullptr;     // class and title "Plektra", message-only
  Settings settings{};           // the master copy; every other object gets a copy of it
  bool navReady = false;         // track-navigation guard of the commands
  bool updateBalloonShown = false;
};

// The one agent of this process.
Agent& TheAgent();

}  // namespace plk
