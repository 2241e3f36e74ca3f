#pragma once
#include <windows.h>

namespace plk {

// Starts PlektraPrefs from the agent's own folder, never from wherever the current directory
// happens to point. Failures are silent.
void StartSettingsTool();

}  // namespace plk
