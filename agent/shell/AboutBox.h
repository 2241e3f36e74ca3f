#pragma once
// The about box (dialog 103): the installed version and build, the website and OK. Modeless:
// every About command opens another one.
#include <windows.h>

namespace plk {

// Creates a new about box owned by `owner` and shows it; returns it (nullptr on failure).
HWND OpenAboutBox(HINSTANCE instance, HWND owner);

// Gives an about box the keyboard message meant for it (Tab, Enter, Escape); true when it took
// the message. The message loop calls this before translating and dispatching.
bool RouteToAboutBox(MSG& msg);

}  // namespace plk
