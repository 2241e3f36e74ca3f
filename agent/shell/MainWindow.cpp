#include "agent/shell/MainWindow.h"

#include "agent/shell/Agent.h"
#include "common/ControlMessages.h"

namespace plk {

HWND CreateMainWindow(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MainWndProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hIconSm = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kAgentWindowName;
  RegisterClassExW(&wc);
  return CreateWindowExW(0, kAgentWindowName, kAgentWindowName, 0, CW_USEDEFAULT, CW_USEDEFAULT, 0,
                         0, HWND_MESSAGE, nullptr, instance, nullptr);
}

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CLOSE:
    case WM_ENDSESSION:
      PostQuitMessage(0);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace plk
