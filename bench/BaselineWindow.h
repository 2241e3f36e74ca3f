#pragma once
// The window a benchmark's bare baseline puts its picture on: layered, click-through, topmost and
// out of the taskbar, as the display's own window is, with nothing of the display behind it.
#include <windows.h>

namespace plk {

inline HWND CreateBaselineWindow() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"PLK_BenchBaseline";
  RegisterClassW(&wc);  // already there on a second window
  return CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST, wc.lpszClassName,
                         L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
}

}  // namespace plk
