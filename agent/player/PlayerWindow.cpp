#include "agent/player/PlayerWindow.h"

namespace plk {

bool SetPlayerWindowText(HWND window, const wchar_t* text) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                             kPlayerWindowTimeoutMs, &ignored) != 0;
}

bool PlayerWindowHung(HWND window) { return IsHungAppWindow(window) != FALSE; }

}  // namespace plk
