#include "tools/itunes-standin/MainWindow.h"

#include "tools/itunes-standin/ControlServer.h"
#include "tools/itunes-standin/StandinServer.h"

namespace standin {

namespace {

constexpr UINT_PTR kPlaybackTimer = 1;
bool g_quitting = false;

void QuitPlayer(HWND window, bool byUser) {
  if (g_quitting) return;
  g_quitting = true;
  StandinServer& s = StandinServer::Get();
  s.StopAccepting();
  KillTimer(window, kPlaybackTimer);
  s.DeliverQueued();
  if (byUser) s.Deliver({kAboutToPromptUserToQuit, {}, 0});
  s.Deliver({kQuitting, {}, 0});
  DestroyWindow(window);
}

LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  StandinServer& s = StandinServer::Get();
  switch (msg) {
    case WM_CREATE: {
      HINSTANCE inst = reinterpret_cast<LPCREATESTRUCTW>(lp)->hInstance;
      s.searchBox = CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                    0, 0, 0, 0, window, nullptr, inst, nullptr);
      s.nowPlaying = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0,
                                     window, nullptr, inst, nullptr);
      HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
      SendMessageW(s.searchBox, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      SendMessageW(s.nowPlaying, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      SetTimer(window, kPlaybackTimer, 1000, nullptr);
      return 0;
    }
    case WM_SIZE: {
      int w = LOWORD(lp);
      MoveWindow(s.searchBox, w > 230 ? w - 210 : 10, 10, 200, 24, TRUE);
      MoveWindow(s.nowPlaying, 10, 50, w > 20 ? w - 20 : 0, 40, TRUE);
      return 0;
    }
    case WM_TIMER:
      if (wp == kPlaybackTimer) {
        s.Fire(s.Model().Tick());
        s.ShowNowPlaying();
      }
      return 0;
    case WM_STANDIN_FIRE:
      s.DeliverQueued();
      return 0;
    case WM_STANDIN_QUIT:
      QuitPlayer(window, wp != 0);
      return 0;
    case WM_CLOSE:  // the user closes the player
      QuitPlayer(window, true);
      return 0;
    case WM_STANDIN_CRASH:
      TerminateProcess(GetCurrentProcess(), 3);
      return 0;
    case WM_STANDIN_BLOCK:
      Sleep(static_cast<DWORD>(wp));  // busy: nothing is answered meanwhile
      return 0;
    case WM_COPYDATA:
      return HandleControlRequest(window, reinterpret_cast<HWND>(wp),
                                  reinterpret_cast<const COPYDATASTRUCT*>(lp));
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

}  // namespace

HWND CreateMainWindow(HINSTANCE instance) {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"iTunes";
  RegisterClassExW(&wc);
  HWND window = CreateWindowExW(0, L"iTunes", L"iTunes", WS_OVERLAPPEDWINDOW, 120, 80, 640, 200,
                                nullptr, nullptr, instance, nullptr);
  StandinServer::Get().window = window;
  return window;
}

}  // namespace standin
