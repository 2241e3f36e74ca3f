#include "tools/itunes-standin/MainWindow.h"

#include <string>

#include "tools/itunes-standin/ControlServer.h"
#include "tools/itunes-standin/StandinServer.h"

namespace standin {

namespace {

constexpr UINT_PTR kPlaybackTimer = 1;
constexpr UINT_PTR kQuitWaitTimer = 2;     // is every client's object back?
constexpr UINT_PTR kEnableCallsTimer = 3;  // the modal dialog closes
constexpr DWORD kQuitWaitMs = 5000;        // how long a user's quit waits for clients
bool g_quitting = false;
DWORD g_quitAsked = 0;

void EndPlayer(HWND window) {
  StandinServer& s = StandinServer::Get();
  s.StopAccepting();
  s.Deliver({kQuitting, {}, 0});
  DestroyWindow(window);
}

// Scripts still hold objects after the wait: the user is asked, as the player asks, and may
// quit anyway or keep the player running.
void WarnOfHeldObjects(HWND window, int held, const std::wstring& kinds) {
  StandinServer& s = StandinServer::Get();
  s.quitPhase = QuitPhase::Warning;
  std::wstring text = L"Scripts are still using the player (" + std::to_wstring(held) +
                      L" objects held: " + kinds + L").\n\nQuit anyway?";
  int answer = MessageBoxW(window, text.c_str(), L"iTunes", MB_YESNO | MB_ICONWARNING | MB_SETFOREGROUND);
  if (answer == IDYES) {
    s.quitPhase = QuitPhase::None;
    EndPlayer(window);
    return;
  }
  s.quitPhase = QuitPhase::None;
  g_quitting = false;
  SetTimer(window, kPlaybackTimer, 1000, nullptr);
}

void QuitPlayer(HWND window, bool byUser) {
  if (g_quitting) return;
  g_quitting = true;
  StandinServer& s = StandinServer::Get();
  KillTimer(window, kPlaybackTimer);
  s.DeliverQueued();
  if (!byUser) {  // told to quit by a client: no question, no wait
    EndPlayer(window);
    return;
  }
  // The user's quit: clients are told first and given time to let go of every object.
  s.Deliver({kAboutToPromptUserToQuit, {}, 0});
  s.quitPhase = QuitPhase::Waiting;
  g_quitAsked = GetTickCount();
  SetTimer(window, kQuitWaitTimer, 20, nullptr);
}

void CheckQuitWait(HWND window) {
  StandinServer& s = StandinServer::Get();
  std::wstring kinds;
  const int held = s.HeldByClients(&kinds);
  if (held > 0 && GetTickCount() - g_quitAsked < kQuitWaitMs) return;
  KillTimer(window, kQuitWaitTimer);
  s.quitHeld = held;
  const std::wstring line = L"quit held=" + std::to_wstring(held) + (kinds.empty() ? L"" : L" " + kinds);
  s.Log().Add(line);
  // Also on standard output, which outlives the player for whoever started it.
  const std::string text(line.begin(), line.end());
  DWORD written = 0;
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out && out != INVALID_HANDLE_VALUE) WriteFile(out, (text + "\n").data(), static_cast<DWORD>(text.size() + 1), &written, nullptr);
  if (held == 0) {
    s.quitPhase = QuitPhase::None;
    EndPlayer(window);
  } else {
    WarnOfHeldObjects(window, held, kinds);
  }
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
      } else if (wp == kQuitWaitTimer) {
        CheckQuitWait(window);
      } else if (wp == kEnableCallsTimer) {
        KillTimer(window, kEnableCallsTimer);
        s.rejectUntil = 0;
        s.EnableCalls();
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
      // A dialog that hangs the player: COM calls are announced as disabled, then nothing is
      // answered at all until it is over.
      s.DisableCalls(1);
      Sleep(static_cast<DWORD>(wp));
      s.EnableCalls();
      return 0;
    case WM_STANDIN_MODAL:
      // A modal dialog: announced, calls refused while it is up, announced again when it closes.
      s.DisableCalls(1);
      SetTimer(window, kEnableCallsTimer, static_cast<UINT>(wp), nullptr);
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
