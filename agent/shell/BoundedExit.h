#pragma once
// However the agent ends (Exit, the quit command, WM_CLOSE, the session's end, iTunes quitting),
// it is gone within a few seconds, whatever iTunes does: what the agent changed outside itself is
// put back first, without calling iTunes, and a call to a hung or dead iTunes that is still
// waiting when the time is up is left behind.
#include <windows.h>

namespace plk {

// From the exit's start to the process's end, at the most.
constexpr DWORD kExitDeadlineMs = 3000;

// The exit itself is the agent's (Agent::BeginExit, BoundedExit.cpp), which puts back iTunes'
// title, the cover file, the tray icon and the hotkeys, without a call into iTunes' automation
// (nothing the bridge does later renames iTunes or writes a cover again), and starts the deadline.

}  // namespace plk
