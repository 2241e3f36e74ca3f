#pragma once
// Waiting on the player thread, the COM apartment iTunes calls back into, without leaving iTunes
// hanging in its event calls: incoming COM calls are served during the wait, and nothing else
// (no hotkeys, timers or tray clicks).
#include <windows.h>

namespace plk {

// Returns once `event` is signalled.
void WaitServingComCalls(HANDLE event);

}  // namespace plk
