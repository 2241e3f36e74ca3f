#include "agent/osd/OsdWindow.h"

#include <utility>

#include "render/DisplayScale.h"
#include "render/DrawOsd.h"
#include "agent/osd/FullScreenQuiet.h"
#include "render/OsdFade.h"
#include "agent/osd/PositionOsd.h"
#include "agent/osd/WorkArea.h"
#include "common/DiagnosticsLog.h"
#include "common/win/GdiHandles.h"
#include "common/win/SystemError.h"
#include "common/win/WindowTimer.h"

namespace plk {

namespace {

// What tells one cover file from the next under the same name: its size and last write time
// (empty for no file).
std::wstring FileStamp(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (path.empty() || !GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::wstring();
  wchar_t stamp[64];
  swprintf(stamp, 64, L"%lu:%lu:%lu:%lu", data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime.dwHighDateTime,
           data.ftLastWriteTime.dwLowDateTime);
  return stamp;
}

// The display window's timers.
constexpr UINT_PTR IDT_OSD_HIDE = 1;
constexpr UINT_PTR IDT_OSD_FADEOUT = 2;
constexpr UINT_PTR IDT_OSD_FADEIN = 3;

// Sent by the caller's thread to the OSD thread, which owns the window.
constexpr UINT kWmOsdShow = WM_APP + 0x40;  // lParam: ShowRequest*

constexpr DisplayThread::Kind kOutputDisplay{
    L"PLK_Output", L"PLK_Output_Window", L"Display Error",
    L"Windows had an error finding the font you selected for the OSD. Plektra will use a default font "
    L"instead. Please select a different font."};

}  // namespace

struct OsdWindow::ShowRequest {
  bool hasPicture = false;
  LayeredPicture picture;
  POINT position{0, 0};
};

OsdWindow::OsdWindow() : display_(kOutputDisplay, *this) {}

OsdWindow::~OsdWindow() = default;

void OsdWindow::Show(std::wstring text, bool trackDisplay, const std::wstring& artPath) {
  const std::lock_guard<std::recursive_mutex> hold(callers_);
  if (!display_.settings().VisualFeedback) return;
  const HWND hwnd = display_.Window();
  if (!hwnd) return;
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);  // the performance counter cannot fail since Windows XP
  // What the user is shown, for bug reports and for tests.
  LogEvent(LogLevel::Info, "osd", "osd-shown", text);
  ShowRequest request;
  // The cover counts as part of what is drawn: a track's text shown before its cover is drawn
  // again once the cover is there.
  const std::wstring& art = trackDisplay && display_.settings().OSDShowArt ? artPath : std::wstring();
  std::wstring artStamp = FileStamp(art);
  bool drew = false;  // drawn here, not ahead
  if (prepared_.request && trackDisplay && text == prepared_.text && art == prepared_.art) {
    // Drawn ahead for this very text and cover: shown as it is.
    request = std::move(*prepared_.request);
    prepared_ = Prepared{};
    lastText_ = std::move(text);
    lastArt_ = art;
    lastArtStamp_ = std::move(artStamp);
  } else if (text != lastText_ || art != lastArt_ || artStamp != lastArtStamp_) {
    lastText_ = std::move(text);
    lastArt_ = art;
    lastArtStamp_ = std::move(artStamp);
    request.hasPicture = drew = Render(lastText_, trackDisplay, artPath, request);
    if (!request.hasPicture) {
      // Nothing to show for it: no blank window; the same text is tried again next time.
      LogEvent(LogLevel::Warning, "osd", "osd-picture-not-made", L"the display's picture could not be made");
      lastText_.clear();
      return;
    }
  }
  // A picture drawn ahead says nothing of how long drawing takes.
  const bool drewCover = drew && !art.empty();
  // Answered by the display thread's own procedure, which has nothing to say back.
  SendMessageW(hwnd, kWmOsdShow, 0, reinterpret_cast<LPARAM>(&request));
  if (drewCover) {
    LARGE_INTEGER end, frequency;
    QueryPerformanceCounter(&end);  // cannot fail since Windows XP
    QueryPerformanceFrequency(&frequency);  // cannot fail since Windows XP
    coverShowMs_ = static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
  }
}

void OsdWindow::SetSettings(const Settings& settings) {
  const std::lock_guard<std::recursive_mutex> hold(callers_);
  prepared_ = Prepared{};  // drawn by the old settings
  display_.SetSettings(settings);
}

void OsdWindow::Prepare(std::wstring text, const std::wstring& artFile, const std::wstring& shownAs) {
  const std::lock_guard<std::recursive_mutex> hold(callers_);
  prepared_ = Prepared{};
  if (text.empty() || !display_.settings().VisualFeedback || !display_.Window()) return;
  auto request = std::make_unique<ShowRequest>();
  if (!Render(text, true, artFile, *request)) return;
  request->hasPicture = true;
  prepared_.text = std::move(text);
  prepared_.art = display_.settings().OSDShowArt ? shownAs : std::wstring();
  prepared_.request = std::move(request);
}

bool OsdWindow::QuietForFullScreen() const { return plk::QuietForFullScreen(display_.settings()); }

bool OsdWindow::FadesInFromHidden() const {
  const std::lock_guard<std::recursive_mutex> hold(callers_);
  const HWND hwnd = display_.Window();
  const Settings& s = display_.settings();
  return hwnd && s.VisualFeedback && s.OSDFadeEffects && !s.OSDAlwaysUp && !IsWindowVisible(hwnd);
}

void OsdWindow::ForgetLastText() {
  const std::lock_guard<std::recursive_mutex> hold(callers_);
  lastText_.clear();
  lastArt_.clear();
  lastArtStamp_.clear();
}

bool OsdWindow::Render(const std::wstring& text, bool trackDisplay, const std::wstring& artPath,
                       ShowRequest& request) {
  const Settings& s = display_.settings();
  const WindowDC dc(display_.Window());
  const PixelRect workArea = WorkArea(s.OSDMonitor);
  const OsdRoom room{workArea.right - workArea.left, workArea.bottom - workArea.top};
  const OsdPicture picture = DrawOsd(s, text, trackDisplay, artPath, dc.get(), ScaleOfMonitor(workArea), room);
  // Once per font setting that fails, the style included.
  display_.ReportFontError(picture.fontFailed,
                           L'"' + std::wstring(s.OSDFontFace) + L"\" at " + std::to_wstring(s.OSDFontPoint) +
                               L" points, style " + std::to_wstring(s.OSDFontStyle),
                           "osd");
  if (!picture.bitmap || picture.bitmap->GetLastStatus() != Gdiplus::Ok) return false;
  const PixelPoint at = PositionOsd(workArea, picture.layout.width, picture.layout.height, s.OSDHoriz, s.OSDVert);
  request.picture = LayeredPicture(*picture.bitmap);
  request.position = {at.x, at.y};
  return !request.picture.empty();
}

LRESULT OsdWindow::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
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
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

void OsdWindow::OnDestroy(HWND hwnd) {
  StopTimer(hwnd, IDT_OSD_FADEIN);
  StopTimer(hwnd, IDT_OSD_FADEOUT);
  StopTimer(hwnd, IDT_OSD_HIDE);
}

void OsdWindow::ShowOnWindow(ShowRequest* request) {
  const HWND hwnd = display_.Window();
  const Settings& s = display_.settings();
  const bool visible = IsWindowVisible(hwnd) != FALSE;
  // A hidden display that fades in gets its picture with the fade's first step, before it is
  // shown: the first frame on the screen already shows the text. One that is fading keeps its
  // opacity for the new picture, so that the fade does not flash.
  const bool fading = s.OSDFadeEffects && !s.OSDAlwaysUp;
  const bool fadeIn = fading && !visible;
  if (request->hasPicture) {
    display_.SetPicture(std::move(request->picture), request->position);
    if (!fading) SetOpacity(AppliedOpacity(s.OSDAlpha));
    else if (visible) SetOpacity(fadeLevel_.load());
  }
  if (visible) {
    fadingIn_ = false;
    StopTimer(hwnd, IDT_OSD_FADEIN);
    StopTimer(hwnd, IDT_OSD_FADEOUT);
    StopTimer(hwnd, IDT_OSD_HIDE);
  }
  // The fade-in starts where the last fade left the display (0 after a completed fade-out).
  if (fadeIn && !StepFadeIn()) SetOpacity(fadeLevel_.load());
  // Again each time: a top-most window falls behind the taskbar or Start once they were clicked.
  if (display_.TopMost() &&
      !SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER))
    SystemError::Last().Log(LogLevel::Warning, "osd", "osd-not-top-most", L"the display may show behind other windows");
  if (!visible) ShowWindow(hwnd, SW_SHOWNA);
  if (s.OSDAlwaysUp) return;
  fadeOutAfterFadeIn_ = false;
  if (s.OSDFadeEffects && (!fadeIn || fadingIn_)) {
    fadingIn_ = true;
    StartTimer(hwnd, IDT_OSD_FADEIN, kFadeIntervalMs, "osd", "fade-timer-not-set");
  }
  StartTimer(hwnd, IDT_OSD_HIDE, static_cast<UINT>(s.InfoShowTime), "osd", "hide-timer-not-set");
}

bool OsdWindow::StepFadeIn() {
  int32_t level = fadeLevel_.load();
  const FadeTick tick = FadeInTick(level, display_.settings().OSDAlpha);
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
  StopTimer(display_.Window(), IDT_OSD_FADEIN);
  if (std::exchange(fadeOutAfterFadeIn_, false))
    StartTimer(display_.Window(), IDT_OSD_FADEOUT, kFadeIntervalMs, "osd", "fade-timer-not-set");
}

void OsdWindow::OnFadeOut() {
  const HWND hwnd = display_.Window();
  int32_t level = fadeLevel_.load();
  const FadeTick tick = FadeOutTick(level);
  fadeLevel_.store(level);
  for (const int32_t opacity : tick.opacities)
    if (opacity >= 0) SetOpacity(opacity);
  if (tick.hideWindow) ShowWindow(hwnd, SW_HIDE);
  if (tick.stopTimer) StopTimer(hwnd, IDT_OSD_FADEOUT);
}

void OsdWindow::OnDisplayTimeUp() {
  const HWND hwnd = display_.Window();
  StopTimer(hwnd, IDT_OSD_HIDE);
  if (display_.settings().OSDFadeEffects) {
    // A display time shorter than the fade-in lets it finish first: fading out from where it had
    // got to would hide a display that never appeared (both fades stepping the one level at the
    // same pace would instead hold it on the screen for ever).
    if (fadingIn_)
      fadeOutAfterFadeIn_ = true;
    else
      StartTimer(hwnd, IDT_OSD_FADEOUT, kFadeIntervalMs, "osd", "fade-timer-not-set");
  } else {
    ShowWindow(hwnd, SW_HIDE);
  }
}

void OsdWindow::SetOpacity(int32_t level) {
  const BYTE opacity = OpacityByte(level);
  display_.SetOpacity(opacity);
  if (appliedHook_) appliedHook_(appliedContext_, opacity);
}

void OsdWindow::OnPictureApplied(AppliedHook hook, void* context) {
  appliedContext_ = context;
  appliedHook_ = hook;
}

}  // namespace plk
