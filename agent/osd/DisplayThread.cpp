#include "agent/osd/DisplayThread.h"

#include <utility>

#include "render/DisplayRanges.h"
#include "common/DiagnosticsLog.h"
#include "common/win/SystemError.h"

namespace plk {

namespace {

// Sent to the display thread, which owns the window; the displays' own messages are elsewhere in
// WM_APP + 0x40 to 0x4F.
constexpr UINT kWmDisplaySettings = WM_APP + 0x44;  // lParam: const Settings*
constexpr UINT kWmDisplayStop = WM_APP + 0x45;
constexpr UINT kWmDisplayFontError = WM_APP + 0x46;

}  // namespace

DisplayThread::DisplayThread(const Kind& kind, Owner& owner) : kind_(kind), owner_(owner) {}

DisplayThread::~DisplayThread() {
  // Never freed while the thread runs; an owner that cannot wait keeps the object instead (see
  // Stop).
  if (!Stop(5000)) WaitForSingleObject(thread_.get(), INFINITE);
}

bool DisplayThread::Start(bool topMost) {
  if (thread_) return true;
  topMost_ = topMost;
  windowReady_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  thread_.reset(CreateThread(nullptr, 0, ThreadMain, this, 0, &threadId_));
  if (!thread_) SystemError::Last().Log(LogLevel::Error, "display", "thread-not-started", kind_.windowTitle);
  return static_cast<bool>(thread_);
}

HWND DisplayThread::WaitForWindow(DWORD timeoutMs) {
  if (!thread_) return hwnd_.load();
  // A thread that could not create its window ends at once: no need to wait the time out.
  const HANDLE waitFor[2] = {windowReady_.get(), thread_.get()};
  WaitForMultipleObjects(2, waitFor, FALSE, timeoutMs);  // whatever ended the wait, the window says how it went
  return hwnd_.load();
}

bool DisplayThread::Stop(DWORD timeoutMs) {
  if (!thread_) return true;
  if (const HWND hwnd = hwnd_.load()) {
    (void)PostMessageW(hwnd, kWmDisplayStop, 0, 0);  // a request that is lost shows as the wait's end below
  } else {
    (void)PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  }
  // A thread that does not answer in time is left running, and this object with it: its window
  // may still get messages, which its procedure handles on this object.
  if (WaitForSingleObject(thread_.get(), timeoutMs) != WAIT_OBJECT_0) return false;
  thread_.reset();
  return true;
}

void DisplayThread::SetSettings(const Settings& settings) {
  const Settings usable = WithinDisplayRanges(settings);
  const HWND hwnd = hwnd_.load();
  if (hwnd && GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) {
    SendMessageW(hwnd, kWmDisplaySettings, 0, reinterpret_cast<LPARAM>(&usable));  // the answer says nothing
  } else {
    settings_ = usable;
  }
}

void DisplayThread::ReportFontError(bool fontFailed, const std::wstring& font, const char* source) {
  if (!fontFailed) {
    failedFont_.clear();
    return;
  }
  if (font == failedFont_) return;
  failedFont_ = font;
  LogEvent(LogLevel::Warning, source, "font-missing", FormatText(L"no font for %ls", font.c_str()));
  // Shown by the display thread: the output display draws inside iTunes' event callbacks, where
  // a modal box would let more of them in, and a prompt goes on taking keys behind the box.
  if (!PostMessageW(hwnd_.load(), kWmDisplayFontError, 0, 0))
    SystemError::Last().Log(LogLevel::Warning, source, "font-box-not-shown", kind_.windowTitle);
}

void DisplayThread::SetPicture(LayeredPicture picture, POINT position) {
  picture_ = std::move(picture);
  position_ = position;
  applyFailureLogged_ = false;
}

bool DisplayThread::ShowPicture(LayeredPicture picture, POINT position, BYTE opacity) {
  SetPicture(std::move(picture), position);
  return SetOpacity(opacity);
}

bool DisplayThread::SetOpacity(BYTE opacity) {
  if (picture_.empty()) return false;  // its owner logged that it could not be made
  if (picture_.Apply(hwnd_.load(), position_, opacity)) return true;
  // Once for each picture: a fade applies the one picture some twenty times in a row.
  if (!std::exchange(applyFailureLogged_, true))
    SystemError::Last().Log(LogLevel::Warning, "display", "picture-not-applied",
                            FormatText(L"%ls at opacity %u", kind_.windowTitle, static_cast<unsigned>(opacity)));
  return false;
}

DWORD WINAPI DisplayThread::ThreadMain(void* displayThread) {
  auto* self = static_cast<DisplayThread*>(displayThread);
  self->CreateDisplayWindow();
  if (!self->hwnd_.load()) return 0;
  SetEvent(self->windowReady_.get());  // an event this object holds: cannot fail
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) == 1) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<DWORD>(msg.wParam);
}

void DisplayThread::CreateDisplayWindow() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hIconSm = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kind_.className;
  RegisterClassExW(&wc);  // already registered by an earlier display of this process: fine

  const HWND hwnd = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT, kind_.className,
                                    kind_.windowTitle, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, this);
  if (!hwnd) {
    SystemError::Last().Log(LogLevel::Error, "display", "window-not-created", kind_.windowTitle);
    return;
  }
  hwnd_.store(hwnd);
  ShowWindow(hwnd, SW_HIDE);
  if (!SetWindowPos(hwnd, topMost_ ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 300, 30, SWP_HIDEWINDOW | SWP_NOACTIVATE))
    SystemError::Last().Log(LogLevel::Warning, "display", "window-not-placed", kind_.windowTitle);
}

LRESULT CALLBACK DisplayThread::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  DisplayThread* self = nullptr;
  if (msg == WM_NCCREATE) {
    self = static_cast<DisplayThread*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    // The window's own slot, set on its own thread: nothing can refuse it.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // The window is known from its first message on: the owner's procedure may use it.
    self->hwnd_.store(hwnd);
  } else {
    self = reinterpret_cast<DisplayThread*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  return self->Dispatch(hwnd, msg, wParam, lParam);
}

LRESULT DisplayThread::Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      // The layered window shows the picture last applied; there is nothing to paint.
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 1;
    }
    case kWmDisplaySettings:
      settings_ = *reinterpret_cast<const Settings*>(lParam);
      return 1;
    case kWmDisplayStop:
      DestroyWindow(hwnd);  // the thread's own window, on its thread: cannot be refused
      return 1;
    case kWmDisplayFontError:
      MessageBoxW(nullptr, kind_.fontErrorText, kind_.fontErrorCaption, MB_OK | MB_ICONWARNING);  // OK is all it asks
      return 1;
    case WM_DESTROY:
      owner_.OnDestroy(hwnd);
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      hwnd_.store(nullptr);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      return DefWindowProcW(hwnd, msg, wParam, lParam);
    default:
      return owner_.HandleMessage(hwnd, msg, wParam, lParam);
  }
}

}  // namespace plk
