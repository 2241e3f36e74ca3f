// The baseline of the memory, idle and start-up benchmarks: the least a program needs to do what
// the agent's display does, GDI+ started and one layered window showing a picture drawn with it.
// With --same-work it also does the rest of the agent's start-up, in the agent's order: a tray
// icon on its window (id 0), then COM connected to the player with an event sink, and the
// player's window given the current track's name. Ends on WM_CLOSE.
#include <windows.h>
#include <objidl.h>
#include <ocidl.h>
#include <gdiplus.h>
#include <shellapi.h>

#include "agent/player/ITunesIds.h"
#include "bench/StackEventSink.h"

namespace {

LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_CLOSE) {
    DestroyWindow(w);
    return 0;
  }
  if (m == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(w, m, wp, lp);
}

// A property of an IDispatch object by name, into result.
HRESULT Get(IDispatch* object, const wchar_t* name, VARIANT* result) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return E_FAIL;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, result, nullptr, nullptr);
}

// Connects, advises the sink and renames the player's window; false when the player is not there.
bool Connect(plk::StackEventSink& sink, IDispatch*& app) {
  if (FAILED(CoCreateInstance(plk::kCLSID_iTunesApp, nullptr, CLSCTX_LOCAL_SERVER, __uuidof(IiTunes),
                              reinterpret_cast<void**>(&app))))
    return false;
  sink.Advise(app);
  VARIANT track, name;
  VariantInit(&track);
  VariantInit(&name);
  if (SUCCEEDED(Get(app, L"CurrentTrack", &track)) && track.vt == VT_DISPATCH && track.pdispVal &&
      SUCCEEDED(Get(track.pdispVal, L"Name", &name)) && name.vt == VT_BSTR && name.bstrVal) {
    if (HWND player = FindWindowW(L"iTunes", nullptr)) SetWindowTextW(player, name.bstrVal);
  }
  VariantClear(&name);
  VariantClear(&track);
  return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  const bool sameWork = lstrcmpW(commandLine, L"--same-work") == 0;
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 1;
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.lpszClassName = L"PLK_LayeredBaseline";
  RegisterClassW(&wc);
  const int width = 320, height = 120;
  HWND window = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, wc.lpszClassName, L"", WS_POPUP,
                                100, 100, width, height, nullptr, nullptr, instance, nullptr);
  {
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppPARGB);
    {
      Gdiplus::Graphics g(&bitmap);
      Gdiplus::SolidBrush back(Gdiplus::Color(200, 20, 20, 20)), fore(Gdiplus::Color(255, 255, 255, 255));
      g.FillRectangle(&back, 0, 0, width, height);
      Gdiplus::FontFamily family(L"Arial");
      Gdiplus::Font font(&family, 20);
      g.DrawString(L"Harbour Lights", -1, &font, Gdiplus::PointF(10, 40), &fore);
    }
    HBITMAP hbitmap = nullptr;
    bitmap.GetHBITMAP(Gdiplus::Color(0, 0, 0, 0), &hbitmap);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, hbitmap);
    POINT at{100, 100}, origin{0, 0};
    SIZE size{width, height};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(window, screen, &at, &size, memory, &origin, 0, &blend, ULW_ALPHA);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DeleteObject(hbitmap);
  }
  ShowWindow(window, SW_SHOWNA);

  NOTIFYICONDATAW icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = window;
  icon.uFlags = NIF_ICON | NIF_TIP;
  icon.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  lstrcpyW(icon.szTip, L"baseline");
  plk::StackEventSink sink;  // takes every event and does nothing with it
  IDispatch* app = nullptr;
  if (sameWork) {
    Shell_NotifyIconW(NIM_ADD, &icon);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Connect(sink, app);
  }

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (sameWork) {
    sink.Unadvise();
    if (app) app->Release();
    CoUninitialize();
    Shell_NotifyIconW(NIM_DELETE, &icon);
  }
  Gdiplus::GdiplusShutdown(token);
  return 0;
}
