#pragma once
// Bringing one of the agent's own windows to the front with the keyboard, the one way every
// window that must take the keys does it (the input prompt, whichever path opened it).
#include <windows.h>

namespace plk {

// Shows a window of the calling thread and makes it the foreground window with the keyboard
// focus. Windows allows that to the process that received the last input event (the receiver of
// a hotkey; a window whose keys were just typed) and to the process of the foreground window;
// otherwise the foreground lock refuses it. Returns whether the window is in front now.
bool TakeForeground(HWND window);

}  // namespace plk
