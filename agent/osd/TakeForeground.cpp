#include "agent/osd/TakeForeground.h"

namespace plk {

bool TakeForeground(HWND window) {
  ShowWindow(window, SW_SHOW);
  if (GetForegroundWindow() != window && !SetForegroundWindow(window)) return false;
  SetFocus(window);  // answers with the window that had the focus; the test below says how it went
  return GetForegroundWindow() == window;
}

}  // namespace plk
