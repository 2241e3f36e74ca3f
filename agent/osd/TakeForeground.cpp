#include "agent/osd/TakeForeground.h"

namespace plk {

bool TakeForeground(HWND window) {
  ShowWindow(window, SW_SHOW);
  if (GetForegroundWindow() != window && !SetForegroundWindow(window)) return false;
  SetFocus(window);
  return GetForegroundWindow() == window;
}

bool HandForeground(HWND window) {
  // Under Wine the receiving program asks the display server for the keyboard itself, stamped
  // with the time of the last message it took from its queue, and the display server ignores a
  // request older than the one that gave the keyboard to the current window: a program that had
  // no message for a while would stay behind. An empty posted message gives it a fresh time; the
  // empty sent one returns once its thread is taking messages, when the posted one is next in
  // its queue, ahead of the request to come to the front. On Windows both are harmless.
  PostMessageW(window, WM_NULL, 0, 0);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kHandForegroundWaitMs, &ignored);
  return SetForegroundWindow(window) != FALSE;
}

}  // namespace plk
