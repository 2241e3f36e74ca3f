#pragma once
// The player's main window: top-level, class "iTunes", title "iTunes", with the search box (a
// child "Edit") and a line showing what is playing. Its message loop runs playback, delivers the
// events, answers the control channel and carries out quitting.
#include <windows.h>

namespace standin {

HWND CreateMainWindow(HINSTANCE instance);

}  // namespace standin
