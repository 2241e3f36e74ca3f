#pragma once
// The control channel between `iTunes.exe --ctl ...` and the running stand-in: the request is a
// WM_COPYDATA to the player's main window (class "iTunes") with dwData kControlRequest, the
// arguments as NUL-terminated UTF-16 strings one after another, and wParam the requester's
// window; the player answers, before that SendMessage returns, with a WM_COPYDATA to that window
// whose dwData is the exit status and whose data is the UTF-16 text to print.
#include <windows.h>

namespace standin {

constexpr ULONG_PTR kControlRequest = 0x504C4B43;  // "PLKC"

enum ControlStatus : DWORD {
  kControlOk = 0,
  kControlBadRequest = 1,  // unknown command, bad argument, unreadable fixture
  kControlNotRunning = 2,  // no stand-in window found
  kControlNoAnswer = 3,    // the stand-in did not answer in time
};

}  // namespace standin
