#pragma once
// The operations on config.xml, shared by the agent and the settings tool.
#include <functional>

#include "common/HotkeyTable.h"
#include "common/Settings.h"

namespace plk {

#ifdef _WIN32
// The user's %APPDATA%\Plektra\config.xml. A missing, unreadable or malformed file shows the
// "XML Parsing error" box and ends the process with exit code 255.

// Fills whichever of the two is given; absent values take their defaults.
void LoadConfig(HotkeyTable* hotkeys, Settings* settings);
// The root's rawversion (at most 10 characters) and prettyversion (at most 14); a null buffer
// skips that copy.
void ReadVersionInfo(wchar_t raw[11], wchar_t pretty[15]);
// Writes the whole table and every stored setting, keeping whatever else the file holds.
// afterStartWithWindows, when given, runs right after StartWithWindows has been set in the tree
// (the settings tool brings the Run key in line there). A failed write is not reported.
void SaveConfig(const HotkeyTable& hotkeys, const Settings& settings,
                const std::function<void(bool startWithWindows)>& afterStartWithWindows = {});
#endif

}  // namespace plk
