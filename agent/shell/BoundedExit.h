#pragma once
// However the agent ends (Exit, the quit command, WM_CLOSE, the session's end, iTunes quitting),
// it is gone within a few seconds, whatever iTunes does: what the agent changed outside itself is
// put back first, without calling iTunes, and a call to a hung or dead iTunes that is still
// waiting when the time is up is left behind.
#include <windows.h>

namespace plk {

// From the exit's start to the process's end, at the most.
constexpr DWORD kExitDeadlineMs = 3000;

// Puts back iTunes' title (where its window answers), deletes the cover file, removes the tray
// icon and releases the hotkeys; no call into iTunes' automation. Nothing the bridge does later
// renames iTunes or writes a cover again. Safe to call more than once.
void PutBackOutsideChanges();

// PutBackOutsideChanges, then ends the process with exit code 0 if it is still running
// kExitDeadlineMs later. Safe to call more than once: the first call sets the time.
void BeginExit();

}  // namespace plk
