#pragma once
// The agent's hidden main window: where hotkeys, tray clicks, the settings tool's control
// messages, a second instance's wake-up call and the agent's own timers arrive.
#include <windows.h>

namespace plk {

class Agent;

// Registers the class "Plektra" and creates the hidden top-level window titled "Plektra", whose
// messages go to `agent` (which outlives the window).
HWND CreateMainWindow(HINSTANCE instance, Agent* agent);

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace plk
