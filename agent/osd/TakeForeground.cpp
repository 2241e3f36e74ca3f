#include "agent/osd/TakeForeground.h"

namespace plk {

bool TakeForeground(HWND window) {
  ShowWindow(window, SW_SHOW);
  if (GetForegroundWindow() != window && !SetForegroundWindow(window)) return false;
  SetFocus(window);
  return GetForegroundWindow() == window;
}

}  // namespace plk
