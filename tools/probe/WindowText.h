#pragma once
// Reading a window's texts from another process.
#include <windows.h>

#include <string>

// The caption the system keeps for the window (what FindWindow matches).
std::wstring CaptionOf(HWND window);
// What the window itself answers to WM_GETTEXT: an edit control's contents, for one.
// False when the window does not answer within `timeoutMs`.
bool AskWindowText(HWND window, unsigned timeoutMs, std::wstring& text);
std::wstring ClassOf(HWND window);
