#include <windows.h>

#include "render/DisplayScale.h"
#include "common/win/GdiHandles.h"

namespace plk {

namespace {

// shcore's GetDpiForMonitor, present from Windows 8.1: looked up at run time so that the agent
// still starts on Windows 7, where every monitor has the system's DPI.
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kMdtEffectiveDpi = 0;

GetDpiForMonitorFn MonitorDpiFunction() {
  static const GetDpiForMonitorFn function = [] {
    HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return shcore ? reinterpret_cast<GetDpiForMonitorFn>(
                        reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                  : nullptr;
  }();
  return function;
}

int32_t SystemDpi() {
  ScreenDC screen;
  return screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSX) : kBaseDpi;
}

}  // namespace

DisplayScale ScaleOfMonitor(const PixelRect& workArea) {
  const RECT area{workArea.left, workArea.top, workArea.right, workArea.bottom};
  UINT dpiX = 0;
  UINT dpiY = 0;
  if (const GetDpiForMonitorFn dpiForMonitor = MonitorDpiFunction()) {
    const HMONITOR monitor = MonitorFromRect(&area, MONITOR_DEFAULTTOPRIMARY);
    if (monitor && SUCCEEDED(dpiForMonitor(monitor, kMdtEffectiveDpi, &dpiX, &dpiY)) && dpiX != 0)
      return ScaleForDpi(static_cast<int32_t>(dpiX));
  }
  return ScaleForDpi(SystemDpi());
}

}  // namespace plk
