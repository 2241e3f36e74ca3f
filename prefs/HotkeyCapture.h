#pragma once
// The hotkey capture box: an edit box that shows a binding and records a new one when the user
// simply presses it. The page talks to it with two messages of its own and hears of every change
// by EN_CHANGE.
#include <windows.h>

#include "common/ControlMessages.h"

namespace plk {

// wParam: low byte key, next byte modifier flags; shows the binding and commits it. Returns 0.
constexpr UINT WM_CAPTURE_SHOW = kWmApp + 7;
// Returns the committed binding in the same form; 0 when nothing is valid.
constexpr UINT WM_CAPTURE_COMMITTED = kWmApp + 8;

// Turns the page's edit box into the capture box; its notifications go to the box's parent.
bool MakeHotkeyCapture(HWND edit);

}  // namespace plk
