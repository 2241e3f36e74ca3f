#pragma once
// The settings tool's messages to a running agent. The agent is found by the class and title of
// its main window ("Plektra"), so a box or dialog of the agent with that caption is never taken
// for it.
#include <windows.h>

namespace plk {

HWND FindAgentWindow();

// Sent and waited for: 1 before the sheet opens (the agent lets go of its hotkeys, so every
// combination reaches the capture box), 0 after it closes (the agent registers them again from
// config.xml). Nothing when there is no agent.
void SuspendAgentHotkeys(HWND agent, bool suspend);

// Posted to the agent looked up again; false when none runs.
bool PostReloadToAgent();
bool PostTestToAgent();

}  // namespace plk
