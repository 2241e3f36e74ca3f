#include "agent/osd/InputPrompt.h"

#include "agent/osd/ApplyBitmap.h"
#include "agent/osd/DrawPrompt.h"
#include "agent/osd/GdiHandles.h"
#include "agent/osd/WorkArea.h"
#include "common/DiagnosticsLog.h"

namespace plk {

namespace {

constexpr wchar_t kClassName[] = L"PLK_Input";
constexpr wchar_t kWindowTitle[] = L"PLK_Input_Window";

// Sent by the main thread to the prompt thread, which owns the window.
constexpr UINT kWmPromptSettings = WM_APP + 0x48;  // lParam: const Settings*
constexpr UINT kWmPromptStop = WM_APP + 0x49;
constexpr UINT kWmPromptForeground = WM_APP + 0x4A;



constexpr wchar_t kFontErrorCaption[] = L"OSD Error";
constexpr wchar_t kFontErrorText[] =
    L"Windows had an error finding the font you selected for the OSD. Plektra will use a default font "
    L"instead. Please select a different font immediately.";

}  // namespace

InputPrompt::InputPrompt() = default;

InputPrompt::~InputPrompt() { StopThread(); }

bool InputPrompt::StartThread() {
  if (thread_) return true;
  windowReady_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  thread_.reset(CreateThread(nullptr, 0, PromptThread, this, 0, &threadId_));
  return static_cast<bool>(thread_);
}

HWND InputPrompt::WaitForWindow(DWORD timeoutMs) {
  if (!thread_) return hwnd_.load();
  const HANDLE waitFor[2] = {windowReady_.get(), thread_.get()};
  WaitForMultipleObjects(2, waitFor, FALSE, timeoutMs);
  return hwnd_.load();
}

bool InputPrompt::StopThread(DWORD timeoutMs) {
  if (!thread_) return true;
  if (const HWND hwnd = hwnd_.load()) {
    PostMessageW(hwnd, kWmPromptStop, 0, 0);
  } else {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  }
  if (WaitForSingleObject(thread_.get(), timeoutMs) != WAIT_OBJECT_0) {
    // The thread does not answer: cut its window loose from this object before it goes.
    if (const HWND hwnd = hwnd_.load()) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    thread_.reset();
    return false;
  }
  thread_.reset();
  return true;
}

void InputPrompt::SetSettings(const Settings& settings) {
  const HWND hwnd = hwnd_.load();
  if (hwnd && GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) {
    SendMessageW(hwnd, kWmPromptSettings, 0, reinterpret_cast<LPARAM>(&settings));
  } else {
    settingsCopy_ = settings;
  }
}

int32_t InputPrompt::Ask(const PromptRequest& request) {
  if (keys_.items || !request.items || request.itemCount < 1) return -1;
  const Hold hold(*this);
  keys_.shiftDown = false;
  title_ = request.title;
  keys_.items = request.items;
  keys_.itemCount = request.itemCount;
  keys_.selection = request.selection;
  fontWarned_ = false;
  // Unnamed: a named event would be shared with any process that opens the name, which could
  // then end our prompts or keep them from ending.
  const UniqueHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  doneEvent_ = done.get();
  LogF("prompt", L"%ls (%d lines)", title_.c_str(), static_cast<int>(keys_.itemCount));

  RenderPrompt();
  if (answerWait_)
    answerWait_(doneEvent_);
  else
    WaitForSingleObject(doneEvent_, INFINITE);

  doneEvent_ = nullptr;
  keys_.items = nullptr;
  LogF("prompt", L"%ls answered %d", title_.c_str(), static_cast<int>(keys_.selection));
  return keys_.selection;
}

void InputPrompt::Finish() {
  // Keys still queued for the window must no longer reach the caller's lines, which the main
  // thread reads as soon as the event is set.
  keys_.items = nullptr;
  SetEvent(doneEvent_);
}

void InputPrompt::RenderPrompt() {
  if (!keys_.items) return;
  if (!settingsCopy_.VisualFeedback) {
    keys_.selection = -1;
    Finish();
    return;
  }
  const HWND hwnd = hwnd_.load();
  if (!hwnd) {
    // No window to show the prompt on: the same as Escape.
    keys_.selection = -1;
    Finish();
    return;
  }
  PromptPicture picture;
  {
    const WindowDC dc(hwnd);
    picture = DrawPrompt(settingsCopy_, title_, keys_.items, keys_.itemCount, keys_.selection, dc.get());
  }
  if (picture.fontFailed && !fontWarned_) {
    fontWarned_ = true;
    Log("prompt", L"the OSD font could not be made; the default font is used");
    MessageBoxW(nullptr, kFontErrorText, kFontErrorCaption, MB_OK | MB_ICONWARNING);
  }
  if (!picture.bitmap || picture.bitmap->GetLastStatus() != Gdiplus::Ok) return;
  const PixelPoint at = PositionPrompt(WorkArea(settingsCopy_.OSDMonitor), picture.layout.width);
  ApplyBitmap(*picture.bitmap, hwnd, {at.x, at.y}, settingsCopy_);
  if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId())
    TakeForeground(hwnd);
  else
    SendMessageW(hwnd, kWmPromptForeground, 0, 0);
}

void InputPrompt::TakeForeground(HWND hwnd) {
  // Shown and brought to the front by the thread that owns it, so that the keys come to it.
  const HWND before = GetForegroundWindow();
  if (before != hwnd) previousForeground_ = before;
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  SetFocus(hwnd);
}

void InputPrompt::HideAndReturnForeground(HWND hwnd) {
  // The window the user was in gets the keyboard back. The prompt also lets go of the focus
  // itself: Wine keeps a hidden window active when no other one takes over, and would then not
  // hand the keyboard to the next prompt shown in it.
  const HWND previous = previousForeground_;
  previousForeground_ = nullptr;
  if (previous && IsWindow(previous)) SetForegroundWindow(previous);
  SetFocus(nullptr);
  ShowWindow(hwnd, SW_HIDE);
}

DWORD WINAPI InputPrompt::PromptThread(void* inputPrompt) {
  auto* self = static_cast<InputPrompt*>(inputPrompt);
  self->CreatePromptWindow();
  if (!self->hwnd_.load()) return 0;
  SetEvent(self->windowReady_.get());
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) == 1) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<DWORD>(msg.wParam);
}

void InputPrompt::CreatePromptWindow() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = PromptWndProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hIconSm = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);

  const HWND hwnd = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT, kClassName, kWindowTitle,
                                    WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, this);
  if (!hwnd) return;
  hwnd_.store(hwnd);
  ShowWindow(hwnd, SW_HIDE);
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 300, 30, SWP_HIDEWINDOW | SWP_NOACTIVATE);
}

LRESULT CALLBACK InputPrompt::PromptWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  InputPrompt* self = nullptr;
  if (msg == WM_NCCREATE) {
    self = static_cast<InputPrompt*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<InputPrompt*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  return self->HandleMessage(hwnd, msg, wParam, lParam);
}

LRESULT InputPrompt::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!hwnd_.load() && msg != WM_NCDESTROY) hwnd_.store(hwnd);
  switch (msg) {
    case WM_PAINT: {
      // The layered window shows the picture last applied; there is nothing to paint.
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 1;
    }
    case WM_KEYUP:
      PromptKeyUp(keys_, static_cast<uint32_t>(wParam));
      return 1;
    case WM_KEYDOWN: {
      if (!keys_.items) return 1;
      switch (PromptKeyDown(keys_, static_cast<uint32_t>(wParam))) {
        case PromptKeyEffect::Redraw:
          RenderPrompt();
          break;
        case PromptKeyEffect::Cancel:
        case PromptKeyEffect::Accept:
          HideAndReturnForeground(hwnd);
          Finish();
          break;
        case PromptKeyEffect::None:
          break;
      }
      return 1;
    }
    case kWmPromptSettings:
      settingsCopy_ = *reinterpret_cast<const Settings*>(lParam);
      return 1;
    case kWmPromptForeground:
      TakeForeground(hwnd);
      return 1;
    case kWmPromptStop:
      DestroyWindow(hwnd);
      return 1;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      hwnd_.store(nullptr);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      return DefWindowProcW(hwnd, msg, wParam, lParam);
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace plk
