#pragma once
// Calls into iTunes' own windows, which belong to a program that hangs at times: none of them
// may block the agent. Texts are sent with a short limit and given up on a hung window (a text
// sent in vain still arrives once the window answers again); showing is asked, not waited for.
#include <windows.h>

namespace plk {

// How long a text sent to one of iTunes' windows is waited for.
constexpr UINT kPlayerWindowTimeoutMs = 300;

// Sets a window's text; false when the window did not take it in time.
bool SetPlayerWindowText(HWND window, const wchar_t* text);

// Whether the window's thread has stopped taking its messages (the system's test).
bool PlayerWindowHung(HWND window);

}  // namespace plk
