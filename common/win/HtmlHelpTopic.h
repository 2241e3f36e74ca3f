#pragma once
// Showing a topic of plektra.chm with HTML Help, as the agent's tray Help and the settings tool's
// F1 do. The HTML Help control is loaded on first use, from where its ActiveX control is
// registered or else by the name "hhctrl.ocx"; when it cannot be loaded, help does nothing, now
// and later.
#include <windows.h>

namespace plk {

// The agent's help topic: the main page in the window type "main".
constexpr wchar_t kAgentHelpTopic[] = L"plektra.chm::/main.htm>main";

// HH_DISPLAY_TOPIC for `topic` ("file.chm::/page.htm>window"), with the desktop as caller.
// Returns the help window, or nullptr when HTML Help is missing or refused the topic.
HWND ShowHelpTopic(const wchar_t* topic);

// Closes every help window this process opened; call before the process ends, when HTML Help
// was used, so that the control is not unloaded under its own windows.
void CloseHelpWindows();

}  // namespace plk
