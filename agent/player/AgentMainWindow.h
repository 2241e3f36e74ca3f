#pragma once
// The agent's main window, which the bridge tells about iTunes quitting or going away: found by
// its class and title among top-level windows, and among message-only ones should it be one.
#include <windows.h>

#include "common/ControlMessages.h"

namespace plk {

inline HWND FindAgentMainWindow() {
  if (HWND window = FindWindowW(kAgentWindowName, kAgentWindowName)) return window;
  return FindWindowExW(HWND_MESSAGE, nullptr, kAgentWindowName, kAgentWindowName);
}

}  // namespace plk
