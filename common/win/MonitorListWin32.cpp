#include <windows.h>

#include "common/MonitorList.h"
#include "common/win/GdiHandles.h"

namespace plk {

namespace {

PixelRect FromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
  auto* list = reinterpret_cast<MonitorList*>(param);
  MONITORINFOEXW info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) {
    list->monitors.clear();
    list->enumerated = false;
    return FALSE;
  }
  MonitorEntry entry;
  entry.monitor = FromRect(info.rcMonitor);
  entry.work = FromRect(info.rcWork);
  entry.flags = info.dwFlags;
  static_assert(sizeof entry.device == sizeof info.szDevice, "device name capacity");
  for (size_t i = 0; i < sizeof info.szDevice / sizeof info.szDevice[0]; ++i) entry.device[i] = info.szDevice[i];
  list->monitors.push_back(entry);
  return TRUE;
}

}  // namespace

MonitorList ListMonitors() {
  MonitorList list;
  list.enumerated = true;
  ScreenDC screen;
  if (!EnumDisplayMonitors(screen.get(), nullptr, AddMonitor, reinterpret_cast<LPARAM>(&list)) ||
      !list.enumerated) {
    list.monitors.clear();
    list.enumerated = false;
  }
  return list;
}

}  // namespace plk
