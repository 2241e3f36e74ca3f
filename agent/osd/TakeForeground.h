#pragma once
// Moving the foreground: bringing one of the agent's own windows to the front with the keyboard,
// the one way every window that must take the keys does it (the input prompt, whichever path
// opened it), and handing the front to another program's window (the player's, or the window the
// user was in before a prompt).
#include <windows.h>

namespace plk {

// Shows a window of the calling thread and makes it the foreground window with the keyboard
// focus. Windows allows that to the process that received the last input event (the receiver of
// a hotkey; a window whose keys were just typed) and to the process of the foreground window;
// otherwise the foreground lock refuses it. Returns whether the window is in front now.
bool TakeForeground(HWND window);

// Makes another program's window the foreground window, with the same rights as above. Waits at
// most kHandForegroundWaitMs for that window's thread to take a message first (not at all for a
// hung one). Returns SetForegroundWindow's answer.
constexpr UINT kHandForegroundWaitMs = 300;
bool HandForeground(HWND window);

}  // namespace plk
