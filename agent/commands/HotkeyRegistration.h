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
// registration order, those another program holds marked heldElsewhere, each with what it is
// (RefusalOf); the rest still hold.
std::vector<RefusedHotkey> RegisterHotkeys(HWND window, const HotkeyTable& table);

// What a refused binding is before any take-over: held by another program and one of Windows'
// own shortcuts (which the hook may take, Win + L aside) is HeldByWindows; held by another
// program and not in Windows' list is OtherProgram, never taken; the rest is Refused.
Refusal RefusalOf(const RefusedHotkey& refused);

// Unregisters all 34 ids, bound or not.
void UnregisterHotkeys(HWND window);

}  // namespace plk
