#include "agent/osd/InputPrompt.h"

#include "agent/osd/ApplyBitmap.h"
#include "agent/osd/DisplayRanges.h"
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
constexpr UINT kWmPromptFontError = WM_APP + 0x4B;

// The prompt window's timers: keeping the keyboard for a moment after it is shown, and handing
// it back a moment after the last prompt of a command.
constexpr UINT_PTR IDT_KEEP_FOREGROUND = 1;
constexpr UINT_PTR IDT_GIVE_BACK_FOREGROUND = 2;
constexpr UINT kFocusCheckMs = 50;
constexpr int kFocusChecks = 20;
constexpr UINT kGiveBackMs = 300;



constexpr wchar_t kFontErrorCaption[] = L"OSD Error";
constexpr wchar_t kFontErrorText[] =
    L"Windows had an error finding the font you selected for the OSD. Plektra will use a default font "
    L"instead. Please select a different font immediately.";

}  // namespace

InputPrompt::InputPrompt() = default;

InputPrompt::~InputPrompt() {
  // Never freed while the thread runs; an owner that cannot wait keeps the object instead.
  if (!StopThread()) WaitForSingleObject(thread_.get(), INFINITE);
}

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
  // A thread that does not answer in time is left running, and this object with it: its window
  // may still get messages, which its procedure handles on this object.
  if (WaitForSingleObject(thread_.get(), timeoutMs) != WAIT_OBJECT_0) return false;
  thread_.reset();
  return true;
}

void InputPrompt::SetSettings(const Settings& settings) {
  // The display's fonts, colours and position, within the ranges the display can show.
  const Settings usable = WithinDisplayRanges(settings);
  const HWND hwnd = hwnd_.load();
  if (hwnd && GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) {
    SendMessageW(hwnd, kWmPromptSettings, 0, reinterpret_cast<LPARAM>(&usable));
  } else {
    settingsCopy_ = usable;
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
  // Unnamed: a named event would be shared with any process that opens the name, which could
  // then end our prompts or keep them from ending.
  const UniqueHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  doneEvent_ = done.get();
  std::wstring lines;
  for (int32_t i = 0; i < keys_.itemCount; ++i) lines += (i ? L" | " : L"") + PromptDisplayForm(keys_.items[i]);
  LogF("prompt", L"%ls: %ls", title_.c_str(), lines.c_str());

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
  // The first picture of a prompt is drawn by the asking thread, the redraws by the prompt's own.
  // The work area is looked up for the first picture of a prompt; the redraws keep it.
  const bool first = GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId();
  if (first) workArea_ = WorkArea(settingsCopy_.OSDMonitor);
  PromptPicture picture;
  {
    const WindowDC dc(hwnd);
    picture = DrawPrompt(settingsCopy_, title_, keys_.items, keys_.itemCount, keys_.selection, dc.get(), fonts_,
                         workArea_.right - workArea_.left);
  }
  ReportFontError(picture.fontFailed);
  if (!picture.bitmap || picture.bitmap->GetLastStatus() != Gdiplus::Ok) {
    // A prompt that cannot be shown could never be answered: it ends as if escaped. A redraw
    // that fails leaves the last picture up.
    Log("prompt", L"the prompt's picture could not be made");
    if (first) {
      keys_.selection = -1;
      Finish();
    }
    return;
  }
  const PixelPoint at = PositionPrompt(workArea_, picture.layout.width, picture.layout.height);
  ApplyBitmap(*picture.bitmap, hwnd, {at.x, at.y}, settingsCopy_);
  if (first)
    SendMessageW(hwnd, kWmPromptForeground, 0, 0);
  else if (!IsWindowVisible(hwnd) || GetForegroundWindow() != hwnd)
    TakeForeground(hwnd);
}

void InputPrompt::ReportFontError(bool fontFailed) {
  // Once for each font setting that fails, as the output display does.
  const Settings& s = settingsCopy_;
  const std::wstring font = std::wstring(s.OSDFontFace) + L'|' + std::to_wstring(s.OSDFontPoint);
  if (!fontFailed) {
    failedFont_.clear();
    return;
  }
  if (font == failedFont_) return;
  failedFont_ = font;
  LogF("prompt", L"no font for \"%ls\" at %d points", s.OSDFontFace, s.OSDFontPoint);
  // Shown by the prompt thread, so that the main thread waits for the answer as always while the
  // prompt goes on taking keys behind the box.
  PostMessageW(hwnd_.load(), kWmPromptFontError, 0, 0);
}

void InputPrompt::TakeForeground(HWND hwnd) {
  // Shown and brought to the front by the thread that owns it, so that the keys come to it.
  KillTimer(hwnd, IDT_GIVE_BACK_FOREGROUND);
  const HWND before = GetForegroundWindow();
  if (before != hwnd && before) previousForeground_ = before;
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  SetFocus(hwnd);
  // The window that had the keyboard may still be taking it (the program that owns it does so
  // in its own time): for a second, the prompt takes it back.
  focusChecks_ = kFocusChecks;
  SetTimer(hwnd, IDT_KEEP_FOREGROUND, kFocusCheckMs, nullptr);
}

void InputPrompt::OnKeepForeground(HWND hwnd) {
  if (!keys_.items || !IsWindowVisible(hwnd) || --focusChecks_ <= 0) {
    KillTimer(hwnd, IDT_KEEP_FOREGROUND);
    return;
  }
  if (GetForegroundWindow() != hwnd) {
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    return;
  }
  // The focus is set again while the window has surely reached the screen: Wine gives the
  // keyboard to a window that is being shown before the display server shows it, which then
  // fails while Wine believes the window has it.
  SetFocus(nullptr);
  SetFocus(hwnd);
}

void InputPrompt::Hide(HWND hwnd) {
  // The prompt lets go of the focus itself: Wine keeps a hidden window active when no other
  // one takes over, and would then not hand the keyboard to the next prompt shown in it.
  KillTimer(hwnd, IDT_KEEP_FOREGROUND);
  SetFocus(nullptr);
  ShowWindow(hwnd, SW_HIDE);
  // The window the user was in gets the keyboard back, unless the command asks again at once
  // (prompts of one command follow each other).
  SetTimer(hwnd, IDT_GIVE_BACK_FOREGROUND, kGiveBackMs, nullptr);
}

void InputPrompt::OnGiveBackForeground(HWND hwnd) {
  KillTimer(hwnd, IDT_GIVE_BACK_FOREGROUND);
  const HWND previous = previousForeground_;
  previousForeground_ = nullptr;
  if (!IsWindowVisible(hwnd) && previous && IsWindow(previous)) SetForegroundWindow(previous);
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
    case WM_TIMER:
      if (wParam == IDT_KEEP_FOREGROUND) OnKeepForeground(hwnd);
      if (wParam == IDT_GIVE_BACK_FOREGROUND) OnGiveBackForeground(hwnd);
      return 1;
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
          Hide(hwnd);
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
    case kWmPromptFontError:
      MessageBoxW(nullptr, kFontErrorText, kFontErrorCaption, MB_OK | MB_ICONWARNING);
      return 1;
    case kWmPromptForeground:
      TakeForeground(hwnd);
      return 1;
    case kWmPromptStop:
      DestroyWindow(hwnd);
      return 1;
    case WM_DESTROY:
      KillTimer(hwnd, IDT_KEEP_FOREGROUND);
      KillTimer(hwnd, IDT_GIVE_BACK_FOREGROUND);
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
