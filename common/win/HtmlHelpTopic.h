#pragma once
// Showing a topic of plektra.chm with HTML Help, as the agent's tray Help does. The HTML Help
// control is loaded on first use, from where its ActiveX control is registered or else from the
// system folder; when it cannot be loaded, help does nothing, now and later.
#include <windows.h>

namespace plk {

constexpr wchar_t kHelpFile[] = L"plektra.chm";
// The agent's help topic: the main page in the window type "main".
constexpr wchar_t kAgentHelpTopic[] = L"main.htm>main";

// HH_DISPLAY_TOPIC for "plektra.chm::/<topic>" ("page.htm>window"), with the desktop as caller.
// The file beside the running program is named by its full path, so that help opens whatever
// the current folder; without one there, HTML Help looks the bare name up itself. Returns the
// help window, or nullptr when HTML Help is missing or refused the topic.
HWND ShowHelpTopic(const wchar_t* topic);

// Closes every help window this process opened; call before the process ends, when HTML Help
// was used, so that the control is not unloaded under its own windows.
void CloseHelpWindows();

}  // namespace plk
