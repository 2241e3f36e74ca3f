#pragma once
// The agent's message boxes, one of a kind at a time. A box runs its own message loop, in which
// the main window goes on handling hotkeys and messages from other programs; a second request
// for the same box (a held key, a program posting the same message over and over) must not open
// a box inside the box.
#include <windows.h>

namespace plk {

// Shows the box and returns the button pressed, unless a box of this caption is already up
// (`up` set): then that box is brought to the front and 0 is returned at once.
int ShowSingleBox(bool& up, const wchar_t* text, const wchar_t* caption, UINT type);

// One such box, kept by the part that asks it.
class SingleBox {
 public:
  int Show(const wchar_t* text, const wchar_t* caption, UINT type) { return ShowSingleBox(up_, text, caption, type); }

 private:
  bool up_ = false;
};

}  // namespace plk
