// The baseline of the memory benchmark: the least a program needs to do what the agent's display
// does, GDI+ started and one layered window showing a picture drawn with it. Ends on WM_CLOSE.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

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

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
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
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  Gdiplus::GdiplusShutdown(token);
  return 0;
}
