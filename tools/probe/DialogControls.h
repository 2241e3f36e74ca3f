#pragma once
// Message boxes and dialogs of other processes: their text and their buttons.
#include <windows.h>

#include <string>

// The message text of a message box (its static control 0xFFFF, or else every static text of the
// dialog, one per line). False when the dialog has no such text.
bool MessageBoxText(HWND dialog, std::wstring& text);

// A push button of the dialog named by its id ("IDYES", "6") or its text ("&Yes" or "Yes",
// ignoring case). Null when there is none.
HWND FindDialogButton(HWND dialog, const std::wstring& button);

// Clicks the button the way its dialog hears a click: WM_COMMAND with BN_CLICKED, posted, so a
// modal message box closes with the button's id without needing the focus.
bool PressDialogButton(HWND dialog, HWND button);
