#pragma once
// Resource ids of PlektraAgent, shared by PlektraAgent.rc and the code. Plain #defines: the
// resource compiler reads this file too.

// Icons. 101 is the program file's icon; the tray shows 102 while connected and 110 while not.
#define IDI_PLEKTRA 101
#define IDI_CONNECTED 102
#define IDI_DISCONNECTED 110

// The tray icon's pop-up menu.
#define IDR_TRAYMENU 106

// Tray menu commands (the low word of WM_COMMAND's wParam).
#define IDM_ABOUT 40001
#define IDM_EXIT 40002
#define IDM_SETTINGS 40003
#define IDM_CONNECT 40005
#define IDM_UPDATE 40006
#define IDM_HELP 40010
// The playback items at the top of the menu run the commands of their hotkeys.
#define IDM_PLAYPAUSE 40020
#define IDM_NEXTTRACK 40021
#define IDM_PREVIOUSTRACK 40022

// The about box and its controls.
#define IDD_ABOUT 103
#define IDC_ABOUT_OK 1001
#define IDC_ABOUT_WEBSITE 1003
#define IDC_ABOUT_TEXT 1008
