// The system's side of FullScreenQuiet.h: what Windows reports, and the foreground window.
#include <windows.h>
#include <shellapi.h>

#include "agent/osd/FullScreenQuiet.h"

namespace plk {

namespace {

// Wine answers SHQueryUserNotificationState with "accepts notifications" whatever is on the
// screen: there its answer says nothing.
bool RunningUnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

NotificationState AskWindows() {
  if (RunningUnderWine()) return NotificationState::Unknown;
  using Query = HRESULT(WINAPI*)(QUERY_USER_NOTIFICATION_STATE*);
  const HMODULE shell = LoadLibraryW(L"shell32.dll");
  if (!shell) return NotificationState::Unknown;
  // Windows Vista and later; looked up so that an older system falls back to the window rule.
  const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(shell, "SHQueryUserNotificationState")));
  QUERY_USER_NOTIFICATION_STATE state{};
  const bool answered = query && SUCCEEDED(query(&state));
  FreeLibrary(shell);  // a count of our own LoadLibraryW above: nothing to report
  if (!answered) return NotificationState::Unknown;
  switch (static_cast<int>(state)) {
    case QUNS_NOT_PRESENT: return NotificationState::NotPresent;
    case QUNS_BUSY: return NotificationState::Busy;
    case QUNS_RUNNING_D3D_FULL_SCREEN: return NotificationState::D3DFullScreen;
    case QUNS_PRESENTATION_MODE: return NotificationState::Presentation;
    case QUNS_ACCEPTS_NOTIFICATIONS: return NotificationState::Accepts;
    case QUNS_QUIET_TIME: return NotificationState::QuietTime;
    case 7: return NotificationState::App;  // QUNS_APP, Windows 8 and later
    default: return NotificationState::Unknown;
  }
}

bool IsShellWindow(HWND hwnd) {
  if (hwnd == GetDesktopWindow() || hwnd == GetShellWindow()) return true;
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);  // a window gone meanwhile leaves the name empty: no shell window
  // The desktop's icons live in Progman or, behind a wallpaper slide show, in a WorkerW.
  return lstrcmpW(name, L"Progman") == 0 || lstrcmpW(name, L"WorkerW") == 0 || lstrcmpW(name, L"Shell_TrayWnd") == 0;
}

ForegroundWindow LookAtForeground() {
  ForegroundWindow view;
  const HWND hwnd = GetForegroundWindow();
  if (!hwnd || !IsWindowVisible(hwnd) || IsIconic(hwnd)) return view;
  RECT window{};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetWindowRect(hwnd, &window) ||
      !GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor))
    return view;
  view.present = true;
  view.shell = IsShellWindow(hwnd);
  view.window = {window.left, window.top, window.right, window.bottom};
  view.monitor = {monitor.rcMonitor.left, monitor.rcMonitor.top, monitor.rcMonitor.right, monitor.rcMonitor.bottom};
  return view;
}

}  // namespace

bool FullScreenProgramInFront() {
  const NotificationState state = AskWindows();
  return FullScreenInFront(state, state == NotificationState::Unknown ? LookAtForeground() : ForegroundWindow{});
}

bool QuietForFullScreen(const Settings& settings) {
  return settings.VisualFeedback && settings.OSDHideFullScreen && FullScreenProgramInFront();
}

}  // namespace plk
