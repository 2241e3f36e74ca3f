#pragma once
#include <windows.h>

namespace plk {

// Starts PlektraPrefs from the agent's own folder, never from wherever the current directory
// happens to point, and lets it take the foreground (the agent has the user's last input: the
// hotkey or the tray click). Failures are silent.
void StartSettingsTool();

}  // namespace plk
