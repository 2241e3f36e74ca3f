#pragma once
// Resource and control ids of PlektraPrefs, shared by PlektraPrefs.rc and the code. Plain
// #defines: the resource compiler reads this file too.

#define IDI_PLEKTRAPREFS 101

// Page templates, in the order of their ids (the sheet shows them in its own tab order).
#define IDD_DISPLAY 107
#define IDD_ALBUMART 108
#define IDD_MISC 109
#define IDB_DISPLAYPICTURE 110
#define IDD_STARTUP 111
#define IDD_HOTKEYS 112
#define IDD_LAYOUT 113

// Display Options
#define IDC_HORIZ 1064
#define IDC_VERT 1063
#define IDC_FONT 1067
#define IDC_FONTCOLOR 1057
#define IDC_BKCOLOR 1065
#define IDC_BORDERCOLOR 1117
#define IDC_SHOWTIME 1052
#define IDC_USEMAXWIDTH 1102
#define IDC_MAXWIDTH 1105
#define IDC_FORCEWIDTH 1014
#define IDC_BORDERSIZE 1118
#define IDC_ALPHA 1092
#define IDC_MONITOR 1119
#define IDC_JUSTIFY 1124
#define IDC_OUTLINE 1112
#define IDC_ALWAYSUP 1121
#define IDC_USEBORDER 1115
#define IDC_TOPMOST 1122
#define IDC_VISUALFEEDBACK 1116
#define IDC_TESTSETTINGS 1058
#define IDC_FADE 1095
#define IDC_DISPLAYPICTURE 1125

// Album Art Options
#define IDC_SHOWART 1089
#define IDC_ARTBETWEEN 1098
#define IDC_ARTSCALEMIN 1096
#define IDC_ARTSCALEMAX 1090
#define IDC_ARTTOSIZE 1099
#define IDC_ARTCONSTSIZE 1101
#define IDC_ARTTOTEXT 1100

// Layout
#define IDC_OSDFORMAT 1085
#define IDC_PLACEHOLDERS 1088

// Miscellaneous Options
#define IDC_VOLUMESTEP 1018
#define IDC_SHOWINTRAY 1051
#define IDC_SHOWSPLASH 1111
#define IDC_ITUNESTITLE 1094
#define IDC_CSIFORMAT 1113
#define IDC_AUTOUPDATE 1114
#define IDC_TAGFIELD 1123
#define IDC_QUICKPLAYLIST 1095
#define IDC_MISSINGTAGS 1122
#define IDC_PLAYER 1140

// Startup/Shutdown
#define IDC_STARTWITHWINDOWS 1025
#define IDC_STARTITUNES 1022
#define IDC_QUITITUNES 1016
#define IDC_PROMPTQUIT 1017
#define IDC_QUITWITHITUNES 1120

// Hotkeys
#define IDC_COMMANDS 1054
#define IDC_CAPTURE 1110
#define IDC_DEFAULTS 1058
#define IDC_CONFLICT 1131
#define IDC_TAKEOVER 1132
#define IDC_HIDEFULLSCREEN 1133
