#include "agent/osd/InputPrompt.h"

#include "agent/osd/DrawPrompt.h"
#include "agent/osd/FullScreenQuiet.h"
#include "agent/osd/LayeredPicture.h"
#include "render/OsdFade.h"
#include "agent/osd/TakeForeground.h"
#include "agent/osd/WorkArea.h"
#include "common/DiagnosticsLog.h"
#include "common/win/GdiHandles.h"
#include "common/win/WindowTimer.h"

namespace plk {

namespace {

// Sent by the main thread to the prompt thread, which owns the window and the prompt.
constexpr UINT kWmPromptAsk = WM_APP + 0x4A;  // lParam: Run*; returns whether it is up

// While a prompt is up, this often it checks that it has the keyboard (and, for its first
// moments, takes it back from a window still taking it).
constexpr UINT_PTR IDT_KEEP_FOREGROUND = 1;
constexpr UINT kFocusCheckMs = 50;
// When a prompt ends it leaves the screen at once, but hands the keyboard back only a moment
// later, unless the command asks again meanwhile (prompts of one command follow each other). It
// keeps the keyboard until the window it hands it to has taken it, this long at the most: a
// window hidden with the keyboard leaves it nowhere under Wine.
constexpr UINT_PTR IDT_GIVE_BACK = 2;
constexpr UINT kGiveBackMs = 300;
constexpr UINT_PTR IDT_HAND_OVER = 3;
constexpr UINT kHandOverCheckMs = 10;
constexpr DWORD kHandOverWaitMs = 250;

constexpr DisplayThread::Kind kPromptDisplay{
    L"PLK_Input", L"PLK_Input_Window", L"OSD Error",
    L"Windows had an error finding the font you selected for the OSD. Plektra will use a default font "
    L"instead. Please select a different font immediately."};

}  // namespace

InputPrompt::InputPrompt() : display_(kPromptDisplay, *this) {}

InputPrompt::~InputPrompt() = default;

int32_t InputPrompt::Ask(const PromptRequest& request) {
  if (!request.items || request.itemCount < 1) return -1;
  // A prompt would take the keyboard from the game or the slide show in front.
  if (QuietForFullScreen(display_.settings())) {
    LogEvent(LogLevel::Info, "prompt", "prompt-not-opened-full-screen", FormatText(L"%ls not opened: a full-screen program is in front", request.title.c_str()));
    return -1;
  }
  if (asking_.exchange(true)) return -1;
  const Hold hold(*this);
  // Unnamed: a named event would be shared with any process that opens the name, which could
  // then end our prompts or keep them from ending.
  const UniqueHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  Run run{&request, done.get(), -1};
  std::wstring lines;
  for (int32_t i = 0; i < request.itemCount; ++i)
    lines += (i ? L" | " : L"") + PromptDisplayForm(request.items[i]);

  // Without a window the prompt could never be answered: the same as Escape. The prompt is
  // logged once it takes keys (keys sent before it starts are dropped), so that whoever answers
  // on reading it is heard.
  const HWND hwnd = display_.Window();
  const bool started = hwnd && done && SendMessageW(hwnd, kWmPromptAsk, 0, reinterpret_cast<LPARAM>(&run));
  LogEvent(LogLevel::Info, "prompt", "prompt-opened", FormatText(L"%ls: %ls", request.title.c_str(), lines.c_str()));
  if (started) {
    if (answerWait_)
      answerWait_(done.get());
    else
      WaitForSingleObject(done.get(), INFINITE);
  }
  asking_ = false;
  LogEvent(LogLevel::Info, "prompt", "prompt-answered", FormatText(L"%ls answered %d", request.title.c_str(), static_cast<int>(run.selection)));
  return run.selection;
}

bool InputPrompt::Start(HWND hwnd, Run& run) {
  if (!display_.settings().VisualFeedback) return false;
  // Keys typed before the prompt began were meant for something else.
  MSG stale;
  while (PeekMessageW(&stale, hwnd, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  const PromptRequest& request = *run.request;
  title_ = request.title;
  keys_ = PromptKeyState{request.items, request.itemCount, request.selection, false};
  run_ = &run;
  if (!RenderPrompt(hwnd, true)) {
    keys_.items = nullptr;
    run_ = nullptr;
    return false;
  }
  Present(hwnd);
  return true;
}

void InputPrompt::Finish() {
  // Keys still queued for the window must no longer reach the caller's lines, which the asking
  // thread reads as soon as the event is set.
  keys_.items = nullptr;
  Run* const run = run_;
  run_ = nullptr;
  if (!run) return;
  run->selection = keys_.selection;
  SetEvent(run->done);  // an event the asking thread holds until it is set: cannot fail
}

void InputPrompt::Cancel(HWND hwnd, const wchar_t* why) {
  LogEvent(LogLevel::Info, "prompt", "prompt-escaped", FormatText(L"%ls: ended as escaped (%ls)", title_.c_str(), why));
  keys_.selection = -1;
  Finish();
  Hide(hwnd);
}

bool InputPrompt::RenderPrompt(HWND hwnd, bool first) {
  // The work area and its monitor's scale are looked up for the first picture of a prompt; the
  // redraws keep them.
  const Settings& s = display_.settings();
  if (first) {
    workArea_ = WorkArea(s.OSDMonitor);
    scale_ = ScaleOfMonitor(workArea_);
  }
  PromptPicture picture;
  {
    const WindowDC dc(hwnd);
    picture = DrawPrompt(s, title_, keys_.items, keys_.itemCount, keys_.selection, dc.get(), fonts_, scale_,
                         workArea_.right - workArea_.left);
  }
  // Once for each font setting that fails, as the output display does; the style is not the
  // prompt's.
  const std::wstring font =
      L'"' + std::wstring(s.OSDFontFace) + L"\" at " + std::to_wstring(s.OSDFontPoint) + L" points";
  display_.ReportFontError(picture.fontFailed, font, "prompt");
  if (!picture.bitmap || picture.bitmap->GetLastStatus() != Gdiplus::Ok) {
    // A prompt that cannot be shown could never be answered: it ends as if escaped. A redraw
    // that fails leaves the last picture up.
    LogEvent(LogLevel::Warning, "prompt", "prompt-picture-not-made", L"the prompt's picture could not be made");
    return false;
  }
  const PixelPoint at = PositionPrompt(workArea_, picture.layout.width, picture.layout.height);
  display_.ShowPicture(LayeredPicture(*picture.bitmap), {at.x, at.y}, OpacityByte(AppliedOpacity(s.OSDAlpha)));
  return true;
}

void InputPrompt::Present(HWND hwnd) {
  // A prompt that follows another at once finds the keyboard not yet handed back: it keeps it,
  // and the window it goes back to.
  StopTimer(hwnd, IDT_GIVE_BACK);
  StopTimer(hwnd, IDT_HAND_OVER);
  handingTo_ = nullptr;
  if (!OursInFront()) previousForeground_ = GetForegroundWindow();
  shownAt_ = GetTickCount();
  holding_ = false;
  if (!TakeForeground(hwnd)) LogEvent(LogLevel::Warning, "prompt", "prompt-keyboard-refused", L"the keyboard was refused at first: asking again");
  StartTimer(hwnd, IDT_KEEP_FOREGROUND, kFocusCheckMs, "prompt", "focus-timer-not-set");
}

bool InputPrompt::OursInFront() const {
  // The prompt itself, or the box about the font that it shows above itself.
  const HWND front = GetForegroundWindow();
  return front && GetWindowThreadProcessId(front, nullptr) == GetCurrentThreadId();
}

void InputPrompt::OnKeepForeground(HWND hwnd) {
  if (!keys_.items) {
    StopTimer(hwnd, IDT_KEEP_FOREGROUND);
    return;
  }
  if (holding_) {
    // Focus moved away (a click elsewhere, Alt+Tab, a program taking the front): no key can
    // reach the prompt any more, so it ends rather than wait for keys that never come.
    if (!OursInFront()) Cancel(hwnd, L"the keyboard went to another window");
    return;
  }
  if (GetTickCount() - shownAt_ >= kForegroundWaitMs) {
    if (!OursInFront()) {
      Cancel(hwnd, L"the keyboard could not be had");
      return;
    }
    holding_ = true;
    return;
  }
  // The window that had the keyboard may still be taking it (the program that owns it does so
  // in its own time): for its first moments, the prompt takes it back.
  if (!OursInFront()) {
    (void)TakeForeground(hwnd);  // refused again: the next check asks again, and then gives up
    return;
  }
  if (GetForegroundWindow() != hwnd) return;
  // The focus is set again while the window has surely reached the screen: Wine gives the
  // keyboard to a window that is being shown before the display server shows it, which then
  // fails while Wine believes the window has it.
  // SetFocus answers with the window that had the focus, not with success.
  SetFocus(nullptr);
  SetFocus(hwnd);
}

void InputPrompt::Hide(HWND hwnd) {
  StopTimer(hwnd, IDT_KEEP_FOREGROUND);
  // Out of sight, but still shown: a shown window keeps the keyboard until it is handed on. A
  // single clear pixel where the prompt was (Wine takes a window moved off the screen down).
  RECT at{};
  (void)GetWindowRect(hwnd, &at);  // fails only for a window gone, which shows nothing anyway
  Gdiplus::Bitmap clear(1, 1, PixelFormat32bppPARGB);
  display_.ShowPicture(LayeredPicture(clear), {at.left, at.top},
                       OpacityByte(AppliedOpacity(display_.settings().OSDAlpha)));
  // A nudge for the window the keyboard goes back to: its program then has a message newer than
  // the prompt's taking of the keyboard. Wine stamps the program's own request for the keyboard
  // with the time of the last message it took, and the display server ignores a request older
  // than the prompt's, leaving the keyboard on no window. On Windows an empty message is harmless.
  // A nudge that is lost costs nothing but the nudge.
  if (previousForeground_ && IsWindow(previousForeground_)) (void)PostMessageW(previousForeground_, WM_NULL, 0, 0);
  StartTimer(hwnd, IDT_GIVE_BACK, kGiveBackMs, "prompt", "give-back-timer-not-set");
}

void InputPrompt::OnGiveBack(HWND hwnd) {
  StopTimer(hwnd, IDT_GIVE_BACK);
  // The window the user was in gets the keyboard back from the prompt, which still has it: a
  // window hidden with the keyboard would leave it on no window at all (under Wine no later key
  // press would then reach any program).
  const HWND previous = previousForeground_;
  if (previous && IsWindow(previous) && OursInFront() && SetForegroundWindow(previous)) {
    handingTo_ = previous;
    handOverSince_ = GetTickCount();
    StartTimer(hwnd, IDT_HAND_OVER, kHandOverCheckMs, "prompt", "hand-over-timer-not-set");
    return;
  }
  Conceal(hwnd);
}

void InputPrompt::OnHandOver(HWND hwnd) {
  if (GetForegroundWindow() != handingTo_ && GetTickCount() - handOverSince_ < kHandOverWaitMs) return;
  Conceal(hwnd);
}

void InputPrompt::Conceal(HWND hwnd) {
  StopTimer(hwnd, IDT_GIVE_BACK);
  StopTimer(hwnd, IDT_HAND_OVER);
  handingTo_ = nullptr;
  previousForeground_ = nullptr;
  if (GetFocus() == hwnd) SetFocus(nullptr);
  ShowWindow(hwnd, SW_HIDE);
}

LRESULT InputPrompt::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TIMER:
      if (wParam == IDT_KEEP_FOREGROUND) OnKeepForeground(hwnd);
      if (wParam == IDT_GIVE_BACK) OnGiveBack(hwnd);
      if (wParam == IDT_HAND_OVER) OnHandOver(hwnd);
      return 1;
    case WM_ACTIVATE:
      // Another program's window took the keyboard from the prompt: as a click elsewhere.
      if (LOWORD(wParam) == WA_INACTIVE && keys_.items && holding_) {
        const HWND to = reinterpret_cast<HWND>(lParam);
        if (!to || GetWindowThreadProcessId(to, nullptr) != GetCurrentThreadId())
          Cancel(hwnd, L"the keyboard went to another window");
      }
      return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_KEYUP:
      PromptKeyUp(keys_, static_cast<uint32_t>(wParam));
      return 1;
    case WM_KEYDOWN: {
      if (!keys_.items) return 1;
      switch (PromptKeyDown(keys_, static_cast<uint32_t>(wParam))) {
        case PromptKeyEffect::Redraw:
          RenderPrompt(hwnd, false);
          break;
        case PromptKeyEffect::Cancel:
        case PromptKeyEffect::Accept:
          // Answered before the keyboard is handed back, which the prompt sees as losing it.
          Finish();
          Hide(hwnd);
          break;
        case PromptKeyEffect::None:
          break;
      }
      return 1;
    }
    case kWmPromptAsk:
      // A prompt still up cannot be asked again; the asking thread never does that.
      if (run_) return 0;
      return Start(hwnd, *reinterpret_cast<Run*>(lParam)) ? 1 : 0;
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

void InputPrompt::OnDestroy(HWND hwnd) {
  StopTimer(hwnd, IDT_KEEP_FOREGROUND);
  StopTimer(hwnd, IDT_GIVE_BACK);
  StopTimer(hwnd, IDT_HAND_OVER);
  // A prompt still up ends as escaped, so that nobody waits for it.
  if (run_) {
    keys_.selection = -1;
    Finish();
  }
}

}  // namespace plk
