#pragma once
// The apply protocol every page follows: changes its controls report mark the sheet changed;
// leaving the page brings its number boxes into range; Apply or OK copies the controls into the
// record, saves config.xml and tells the agent to reload; F1 opens the page's help topic.
#include <windows.h>

#include "prefs/PrefsState.h"

namespace plk {

// The dialog procedure of every page; PROPSHEETPAGE.lParam is the page's PageBinding.
INT_PTR CALLBACK SettingsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

PageBinding& BindingOfPage(HWND page);

// The sheet's callback (PSH_USECALLBACK): once the sheet exists it follows its DPI, drawing the
// shown page's picture of the display again when the sheet moves to a monitor of another scale
// (WM_DPICHANGED, which only the top-level sheet gets from a per-monitor aware system).
int CALLBACK SheetCallback(HWND sheet, UINT message, LPARAM lParam);

// Enables the sheet's Apply button, unless the page is filling its own controls.
void MarkChanged(HWND page);

// Saves the record and the table, then posts the reload to the agent. A save that could not
// replace the file is reported to the user and returns false; the sheet then stays open.
bool SaveAndNotify(HWND page, PrefsState& state);

}  // namespace plk
