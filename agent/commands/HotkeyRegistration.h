#pragma once
// The agent's global hotkeys: each bound command registered on the main window under its
// CommandId, so that WM_HOTKEY's wParam names the command.
#include <windows.h>

#include <vector>

#include "common/HotkeyTable.h"
#include "common/RefusedHotkeys.h"

namespace plk {

// Registers every command whose binding has a key (modifiers passed on unchanged, 0 included).
// Commands claim their combinations in kHotkeyRegistrationOrder (the rows' registerAt): slot
// order, but PreviousTrack before PlayPause and Quit before ShowCurrent. When two bindings share
// a combination, the earlier command gets it.
// Returns the bindings the system refused (held by another program or by an earlier command), in
// registration order, those another program holds marked heldElsewhere; the rest still hold.
std::vector<RefusedHotkey> RegisterHotkeys(HWND window, const HotkeyTable& table);

// Unregisters all 34 ids, bound or not.
void UnregisterHotkeys(HWND window);

}  // namespace plk
