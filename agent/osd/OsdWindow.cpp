#include "agent/osd/OsdWindow.h"

#include <utility>

#include "agent/osd/DisplayRanges.h"
#include "agent/osd/DisplayScale.h"
#include "agent/osd/DrawOsd.h"
#include "agent/osd/OsdFade.h"
#include "agent/osd/PositionOsd.h"
#include "agent/osd/WorkArea.h"
#include "common/DiagnosticsLog.h"
#include "common/win/GdiHandles.h"
#include "common/win/SystemError.h"

namespace plk {

namespace {

constexpr wchar_t kClassName[] = L"PLK_Output";
constexpr wchar_t kWindowTitle[] = L"PLK_Output_Window";

// The display window's timers.
constexpr UINT_PTR IDT_OSD_HIDE = 1;
constexpr UINT_PTR IDT_OSD_FADEOUT = 2;
constexpr UINT_PTR IDT_OSD_FADEIN = 3;

// Sent by the caller's thread to the OSD thread, which owns the window.
constexpr UINT kWmOsdShow = WM_APP + 0x40;      // lParam: ShowRequest*
constexpr UINT kWmOsdSettings = WM_APP + 0x41;  // lParam: const Settings*
constexpr UINT kWmOsdStop = WM_APP + 0x42;
constexpr UINT kWmOsdFontError = WM_APP + 0x43;

constexpr wchar_t kFontErrorCaption[] = L"Display Error";
constexpr wchar_t kFontErrorText[] =
    L"Windows had an error finding the font you selected for the OSD. Plektra will use a default font "
    L"instead. Please select a different font.";

}  // namespace

struct OsdWindow::ShowRequest {
  bool hasPicture = false;
  LayeredPicture picture;
  POINT position{0, 0};
};

OsdWindow::OsdWindow() = default;

OsdWindow::~OsdWindow() {
  // Never freed while the thread runs; an owner that cannot wait keeps the object instead (see
  // StopThread).
  if (!StopThread()) WaitForSingleObject(thread_.get(), INFINITE);
}

bool OsdWindow::StartThread(bool topMost) {
  if (thread_) return true;
  topMost_ = topMost;
  windowReady_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  thread_.reset(CreateThread(nullptr, 0, OsdThread, this, 0, &threadId_));
  if (!thread_) SystemError::Last().Log(LogLevel::Error, "osd", "thread-not-started", L"the display's thread");
  return static_cast<bool>(thread_);
}

HWND OsdWindow::WaitForWindow(DWORD timeoutMs) {
  if (!thread_) return hwnd_.load();
  // A thread that could not create its window ends at once: no need to wait the time out.
  const HANDLE waitFor[2] = {windowReady_.get(), thread_.get()};
  WaitForMultipleObjects(2, waitFor, FALSE, timeoutMs);
  return hwnd_.load();
}

void OsdWindow::SetSettings(const Settings& settings) {
  const Settings usable = WithinDisplayRanges(settings);
  // The OSD thread reads the copy in its timers: let it take the new one between two messages.
  const HWND hwnd = hwnd_.load();
  if (hwnd && GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) {
    SendMessageW(hwnd, kWmOsdSettings, 0, reinterpret_cast<LPARAM>(&usable));
  } else {
    settingsCopy_ = usable;
  }
}

void OsdWindow::Show(std::wstring text, bool trackDisplay, const std::wstring& artPath) {
  if (!settingsCopy_.VisualFeedback) return;
  const HWND hwnd = hwnd_.load();
  if (!hwnd) return;
  // What the user is shown, for bug reports and for tests.
  Log("osd", text);
  ShowRequest request;
  // The cover counts as part of what is drawn: a track's text shown before its cover is drawn
  // again once the cover is there.
  const std::wstring& art = trackDisplay && settingsCopy_.OSDShowArt ? artPath : std::wstring();
  if (text != lastText_ || art != lastArt_) {
    lastText_ = std::move(text);
    lastArt_ = art;
    request.hasPicture = Render(lastText_, trackDisplay, artPath, request);
    if (!request.hasPicture) {
      // Nothing to show for it: no blank window; the same text is tried again next time.
      Log("osd", L"the display's picture could not be made");
      lastText_.clear();
      return;
    }
  }
  SendMessageW(hwnd, kWmOsdShow, 0, reinterpret_cast<LPARAM>(&request));
}

bool OsdWindow::FadesInFromHidden() const {
  const HWND hwnd = hwnd_.load();
  const Settings& s = settingsCopy_;
  return hwnd && s.VisualFeedback && s.OSDFadeEffects && !s.OSDAlwaysUp && !IsWindowVisible(hwnd);
}

void OsdWindow::ForgetLastText() {
  lastText_.clear();
  lastArt_.clear();
}

bool OsdWindow::StopThread(DWORD timeoutMs) {
  if (!thread_) return true;
  if (const HWND hwnd = hwnd_.load()) {
    PostMessageW(hwnd, kWmOsdStop, 0, 0);
  } else {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  }
  // A thread that does not answer in time is left running, and this object with it: its window
  // may still get messages, which its procedure handles on this object.
  if (WaitForSingleObject(thread_.get(), timeoutMs) != WAIT_OBJECT_0) return false;
  thread_.reset();
  return true;
}

bool OsdWindow::Render(const std::wstring& text, bool trackDisplay, const std::wstring& artPath,
                       ShowRequest& request) {
  const WindowDC dc(hwnd_.load());
  const PixelRect workArea = WorkArea(settingsCopy_.OSDMonitor);
  const OsdRoom room{workArea.right - workArea.left, workArea.bottom - workArea.top};
  const OsdPicture picture =
      DrawOsd(settingsCopy_, text, trackDisplay, artPath, dc.get(), ScaleOfMonitor(workArea), room);
  ReportFontError(picture.fontFailed);
  if (!picture.bitmap || picture.bitmap->GetLastStatus() != Gdiplus::Ok) return false;
  const PixelPoint at = PositionOsd(workArea, picture.layout.width, picture.layout.height, settingsCopy_.OSDHoriz,
                                    settingsCopy_.OSDVert);
  request.picture = LayeredPicture(*picture.bitmap);
  request.position = {at.x, at.y};
  return !request.picture.empty();
}

void OsdWindow::ReportFontError(bool fontFailed) {
  const Settings& s = settingsCopy_;
  const std::wstring font = std::wstring(s.OSDFontFace) + L'|' + std::to_wstring(s.OSDFontPoint) + L'|' +
                            std::to_wstring(s.OSDFontStyle);
  if (!fontFailed) {
    failedFont_.clear();
    return;
  }
  if (font == failedFont_) return;
  failedFont_ = font;
  LogF("osd", L"no font for \"%ls\" at %d points, style %d", s.OSDFontFace, s.OSDFontPoint, s.OSDFontStyle);
  // Shown by the OSD thread: Show runs inside iTunes' event callbacks, where a modal box would let
  // more of them in, and the drawing must go on meanwhile.
  PostMessageW(hwnd_.load(), kWmOsdFontError, 0, 0);
}

DWORD WINAPI OsdWindow::OsdThread(void* osdWindow) {
  auto* self = static_cast<OsdWindow*>(osdWindow);
  self->CreateOutputWindow(self->topMost_);
  if (!self->hwnd_.load()) return 0;
  SetEvent(self->windowReady_.get());
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) == 1) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<DWORD>(msg.wParam);
}

void OsdWindow::CreateOutputWindow(bool topMost) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = OsdWndProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hIconSm = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);  // already registered by an earlier display of this process: fine

  const HWND hwnd = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT, kClassName, kWindowTitle,
                                    WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, this);
  if (!hwnd) {
    SystemError::Last().Log(LogLevel::Error, "osd", "window-not-created", L"the display's window");
    return;
  }
  hwnd_.store(hwnd);
  ShowWindow(hwnd, SW_HIDE);
  SetWindowPos(hwnd, topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 300, 30, SWP_HIDEWINDOW | SWP_NOACTIVATE);
}

LRESULT CALLBACK OsdWindow::OsdWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  OsdWindow* self = nullptr;
  if (msg == WM_NCCREATE) {
    self = static_cast<OsdWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<OsdWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  return self->HandleMessage(hwnd, msg, wParam, lParam);
}

LRESULT OsdWindow::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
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
      if (wParam == IDT_OSD_FADEIN) {
        OnFadeIn();
      } else if (wParam == IDT_OSD_FADEOUT) {
        OnFadeOut();
      } else {
        OnDisplayTimeUp();
      }
      return 1;
    case kWmOsdShow:
      ShowOnWindow(reinterpret_cast<ShowRequest*>(lParam));
      return 1;
    case kWmOsdSettings:
      settingsCopy_ = *reinterpret_cast<const Settings*>(lParam);
      return 1;
    case kWmOsdStop:
      DestroyWindow(hwnd);
      return 1;
    case kWmOsdFontError:
      MessageBoxW(nullptr, kFontErrorText, kFontErrorCaption, MB_OK | MB_ICONWARNING);
      return 1;
    case WM_DESTROY:
      KillTimer(hwnd, IDT_OSD_FADEIN);
      KillTimer(hwnd, IDT_OSD_FADEOUT);
      KillTimer(hwnd, IDT_OSD_HIDE);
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

void OsdWindow::ShowOnWindow(ShowRequest* request) {
  const HWND hwnd = hwnd_.load();
  const Settings& s = settingsCopy_;
  const bool visible = IsWindowVisible(hwnd) != FALSE;
  // A hidden display that fades in gets its picture with the fade's first step, before it is
  // shown: the first frame on the screen already shows the text. One that is fading keeps its
  // opacity for the new picture, so that the fade does not flash.
  const bool fading = s.OSDFadeEffects && !s.OSDAlwaysUp;
  const bool fadeIn = fading && !visible;
  if (request->hasPicture) {
    picture_ = std::move(request->picture);
    position_ = request->position;
    if (!fading) SetOpacity(AppliedOpacity(s.OSDAlpha));
    else if (visible) SetOpacity(fadeLevel_.load());
  }
  if (visible) {
    fadingIn_ = false;
    KillTimer(hwnd, IDT_OSD_FADEIN);
    KillTimer(hwnd, IDT_OSD_FADEOUT);
    KillTimer(hwnd, IDT_OSD_HIDE);
  }
  // The fade-in starts where the last fade left the display (0 after a completed fade-out).
  if (fadeIn && !StepFadeIn()) SetOpacity(fadeLevel_.load());
  if (!visible) ShowWindow(hwnd, SW_SHOWNA);
  if (s.OSDAlwaysUp) return;
  fadeOutAfterFadeIn_ = false;
  if (s.OSDFadeEffects && (!fadeIn || fadingIn_)) {
    fadingIn_ = true;
    SetTimer(hwnd, IDT_OSD_FADEIN, kFadeIntervalMs, nullptr);
  }
  SetTimer(hwnd, IDT_OSD_HIDE, static_cast<UINT>(s.InfoShowTime), nullptr);
}

bool OsdWindow::StepFadeIn() {
  int32_t level = fadeLevel_.load();
  const FadeTick tick = FadeInTick(level, settingsCopy_.OSDAlpha);
  fadeLevel_.store(level);
  bool applied = false;
  for (const int32_t opacity : tick.opacities)
    if (opacity >= 0) {
      SetOpacity(opacity);
      applied = true;
    }
  fadingIn_ = !tick.stopTimer;
  return applied;
}

void OsdWindow::OnFadeIn() {
  StepFadeIn();
  if (fadingIn_) return;
  KillTimer(hwnd_.load(), IDT_OSD_FADEIN);
  if (std::exchange(fadeOutAfterFadeIn_, false)) SetTimer(hwnd_.load(), IDT_OSD_FADEOUT, kFadeIntervalMs, nullptr);
}

void OsdWindow::OnFadeOut() {
  const HWND hwnd = hwnd_.load();
  int32_t level = fadeLevel_.load();
  const FadeTick tick = FadeOutTick(level);
  fadeLevel_.store(level);
  for (const int32_t opacity : tick.opacities)
    if (opacity >= 0) SetOpacity(opacity);
  if (tick.hideWindow) ShowWindow(hwnd, SW_HIDE);
  if (tick.stopTimer) KillTimer(hwnd, IDT_OSD_FADEOUT);
}

void OsdWindow::OnDisplayTimeUp() {
  const HWND hwnd = hwnd_.load();
  KillTimer(hwnd, IDT_OSD_HIDE);
  if (settingsCopy_.OSDFadeEffects) {
    // A display time shorter than the fade-in lets it finish first: fading out from where it had
    // got to would hide a display that never appeared (both fades stepping the one level at the
    // same pace would instead hold it on the screen for ever).
    if (fadingIn_)
      fadeOutAfterFadeIn_ = true;
    else
      SetTimer(hwnd, IDT_OSD_FADEOUT, kFadeIntervalMs, nullptr);
  } else {
    ShowWindow(hwnd, SW_HIDE);
  }
}

void OsdWindow::SetOpacity(int32_t level) {
  const BYTE opacity = OpacityByte(level);
  picture_.Apply(hwnd_.load(), position_, opacity);
  if (appliedHook_) appliedHook_(appliedContext_, opacity);
}

void OsdWindow::OnPictureApplied(AppliedHook hook, void* context) {
  appliedContext_ = context;
  appliedHook_ = hook;
}

}  // namespace plk
