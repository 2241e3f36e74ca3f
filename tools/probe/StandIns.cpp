#include "tools/probe/StandIns.h"

#include <windows.h>

#include <string>

#include "common/win/UniqueHandle.h"
#include "tools/probe/ProbeCommands.h"
#include "tools/probe/ProbeOutput.h"

namespace {

constexpr UINT kFirstControlMessage = WM_APP + 1;
constexpr UINT kLastControlMessage = WM_APP + 8;
constexpr UINT_PTR kEndTimer = 1;

LRESULT CALLBACK StubProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= kFirstControlMessage && message <= kLastControlMessage) {
    // The longest line is 27 characters, 6 for the message, a space and 20 digits, so 48 is
    // enough. WM_APP + 3 with wParam 5 prints "0x8003 5".
    wchar_t line[48];
    swprintf(line, 48, L"0x%04x %llu", message, static_cast<unsigned long long>(wParam));
    PrintLine(line);
    return 0;
  }
  // Destroying the window brings WM_DESTROY, whose quit message ends the loop in AgentStub.
  // WM_CLOSE gets there too, as DefWindowProcW destroys the window.
  if (message == WM_TIMER && wParam == kEndTimer) {
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}


}  // namespace

int AgentStub(const ProbeArgs& args) {
  unsigned timeoutMs = 0;
  if (int code = TimeoutOption(args, 120000, timeoutMs)) return code;
  // Another class makes it a window that only shares the agent's title (a folder named so).
  const std::wstring* className = args.Option(L"class");
  const wchar_t* name = className ? className->c_str() : L"Plektra";
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = StubProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = name;
  if (!RegisterClassW(&windowClass)) return kProbeNotFound;
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, name, L"Plektra", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
  if (!window) return kProbeNotFound;
  SetTimer(window, kEndTimer, static_cast<UINT>(timeoutMs), nullptr);
  PrintLine(L"ready");
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return kProbeOk;
}

int FullScreen(const ProbeArgs& args) {
  unsigned timeoutMs = 0;
  if (int code = TimeoutOption(args, 60000, timeoutMs)) return code;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = StubProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = L"plk-probe full screen";
  if (!RegisterClassW(&windowClass)) return kProbeNotFound;
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"plk-probe full screen", WS_POPUP | WS_VISIBLE, 0, 0,
                                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                windowClass.hInstance, nullptr);
  if (!window) return kProbeNotFound;
  SetForegroundWindow(window);
  SetTimer(window, kEndTimer, static_cast<UINT>(timeoutMs), nullptr);
  bool told = false;
  MSG msg;
  for (;;) {
    if (!told && GetForegroundWindow() == window) {
      PrintLine(L"shown");
      fflush(stdout);
      told = true;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    bool quit = false;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) quit = true;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (quit) break;
  }
  return kProbeOk;
}

// Takes what `take` opens by the one positional argument (named `what` in the usage error), prints
// "held" and keeps it for the time given.
template <class Take>
int HoldFor(const ProbeArgs& args, const wchar_t* what, Take take) {
  unsigned timeoutMs = 0;
  if (args.Positional().size() != 1) {
    PrintError(std::wstring(L"give the ") + what);
    return kProbeUsage;
  }
  if (int code = TimeoutOption(args, 10000, timeoutMs)) return code;
  const plk::UniqueHandle held = take(args.Positional()[0].c_str());
  if (!held) return kProbeNotFound;
  PrintLine(L"held");
  Sleep(static_cast<DWORD>(timeoutMs));
  return kProbeOk;
}

int HoldMutex(const ProbeArgs& args) {
  return HoldFor(args, L"NAME", [](const wchar_t* name) {
    plk::UniqueHandle mutex(CreateMutexW(nullptr, TRUE, name));
    // CreateMutexW also returns a handle when the name is taken, but without ownership. Only the
    // last error tells the two apart, so it is read before other calls can change it. Letting the
    // handle go makes HoldFor return 1.
    if (GetLastError() == ERROR_ALREADY_EXISTS) mutex.reset();
    return mutex;
  });
}

int HoldFile(const ProbeArgs& args) {
  // --exclusive shares nothing, as a backup or sync tool that locks the file while it copies.
  const DWORD share = args.Has(L"exclusive") ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
  // OPEN_EXISTING never creates the file. While the handle is open, the share mode makes Windows
  // refuse others an open for deletion, and with 0 any further open for reading or writing.
  return HoldFor(args, L"PATH", [share](const wchar_t* path) {
    return plk::UniqueHandle(
        CreateFileW(path, GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  });
}
