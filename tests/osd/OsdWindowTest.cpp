#include "agent/osd/OsdWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "agent/osd/DrawOsd.h"
#include "agent/osd/GdiHandles.h"
#include "agent/osd/PositionOsd.h"
#include "agent/osd/WorkArea.h"
#include "tests/osd/OsdTestSupport.h"

namespace plk {
namespace {

bool WaitFor(bool (*condition)(HWND), HWND hwnd, DWORD timeoutMs) {
  for (DWORD waited = 0;; waited += 20) {
    if (condition(hwnd)) return true;
    if (waited >= timeoutMs) return false;
    Sleep(20);
  }
}
bool Visible(HWND h) { return IsWindowVisible(h) != FALSE; }
bool Hidden(HWND h) { return IsWindowVisible(h) == FALSE; }

RECT WindowRect(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return r;
}

// Where the display must put `text` drawn with `s`.
RECT ExpectedRect(const Settings& s, const std::wstring& text) {
  ScreenDC screen;
  const OsdPicture p = DrawOsd(s, text, false, std::wstring(), screen.get());
  const PixelPoint at = PositionOsd(WorkArea(s.OSDMonitor), p.layout.width, p.layout.height, s.OSDHoriz, s.OSDVert);
  return {at.x, at.y, at.x + p.layout.width, at.y + p.layout.height};
}

void ExpectRectEq(const RECT& a, const RECT& b) {
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.top, b.top);
  EXPECT_EQ(a.right, b.right);
  EXPECT_EQ(a.bottom, b.bottom);
}

class OsdWindowTest : public ::testing::Test {
 protected:
  HWND Start(const Settings& s, bool topMost = true) {
    EXPECT_TRUE(osd.StartThread(topMost));
    const HWND hwnd = osd.WaitForWindow(5000);
    EXPECT_NE(nullptr, hwnd);
    osd.SetSettings(s);
    return hwnd;
  }
  OsdWindow osd;
};

TEST_F(OsdWindowTest, ThreadCreatesAHiddenClickThroughLayeredWindow) {
  for (const bool topMost : {true, false}) {
    OsdWindow display;
    ASSERT_TRUE(display.StartThread(topMost));
    const HWND hwnd = display.WaitForWindow(5000);
    ASSERT_NE(nullptr, hwnd);
    wchar_t text[64] = {};
    GetClassNameW(hwnd, text, 64);
    EXPECT_STREQ(L"PLK_Output", text);
    GetWindowTextW(hwnd, text, 64);
    EXPECT_STREQ(L"PLK_Output_Window", text);
    const LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    EXPECT_EQ(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT,
              ex & (WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_APPWINDOW));
    EXPECT_EQ(topMost, (ex & WS_EX_TOPMOST) != 0);
    EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_POPUP);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    ExpectRectEq({0, 0, 300, 30}, WindowRect(hwnd));
    EXPECT_NE(GetCurrentThreadId(), GetWindowThreadProcessId(hwnd, nullptr));

    EXPECT_TRUE(display.StopThread());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(nullptr, display.Window());
    display.Show(L"after the end", false);  // nothing left to show on; must not fail
  }
}

TEST_F(OsdWindowTest, ShowPutsThePictureAtItsPlaceOnTheWorkArea) {
  Settings s = DisplaySettings();
  s.OSDHoriz = 30;
  s.OSDVert = 20;
  const HWND hwnd = Start(s);
  osd.Show(L"[ Plektra 0.39 Loaded ]", false);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  ExpectRectEq(ExpectedRect(s, L"[ Plektra 0.39 Loaded ]"), WindowRect(hwnd));
  EXPECT_NE(hwnd, GetForegroundWindow()) << "the display never takes the focus";
}

TEST_F(OsdWindowTest, AnEqualTextIsNotDrawnAgainUntilForgotten) {
  Settings s = DisplaySettings();
  const HWND hwnd = Start(s);
  osd.Show(L"Volume 50", false);
  const RECT small = WindowRect(hwnd);

  Settings bigger = s;
  bigger.OSDFontPoint = 40;
  osd.SetSettings(bigger);
  osd.Show(L"Volume 50", false);
  ExpectRectEq(small, WindowRect(hwnd));  // same text: the old picture stays

  osd.ForgetLastText();
  osd.Show(L"Volume 50", false);
  ExpectRectEq(ExpectedRect(bigger, L"Volume 50"), WindowRect(hwnd));
  EXPECT_GT(WindowRect(hwnd).right - WindowRect(hwnd).left, small.right - small.left);
}

TEST_F(OsdWindowTest, VisualFeedbackOffChangesNothing) {
  Settings s = DisplaySettings();
  s.VisualFeedback = false;
  const HWND hwnd = Start(s);
  osd.Show(L"Play", false);
  EXPECT_FALSE(IsWindowVisible(hwnd));
  ExpectRectEq({0, 0, 300, 30}, WindowRect(hwnd));

  // Not even the last text was taken: switched on, the same text is drawn.
  s.VisualFeedback = true;
  osd.SetSettings(s);
  osd.Show(L"Play", false);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  ExpectRectEq(ExpectedRect(s, L"Play"), WindowRect(hwnd));
}

TEST_F(OsdWindowTest, DisplayHidesAfterItsTimeWithAndWithoutFades) {
  for (const bool fades : {false, true}) {
    SCOPED_TRACE(fades ? "fades on" : "fades off");
    OsdWindow display;
    Settings s = DisplaySettings();
    s.OSDFadeEffects = fades;
    s.InfoShowTime = 150;  // shorter than the fade-in: both fades overlap
    ASSERT_TRUE(display.StartThread(true));
    const HWND hwnd = display.WaitForWindow(5000);
    display.SetSettings(s);
    display.Show(L"Next Track", false);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_TRUE(WaitFor(Hidden, hwnd, 5000));
    // And it comes back for the same text.
    display.Show(L"Next Track", false);
    EXPECT_TRUE(IsWindowVisible(hwnd));
  }
}

TEST_F(OsdWindowTest, AlwaysUpPinsTheDisplayAndReplacesItsPictureInPlace) {
  Settings s = DisplaySettings();
  s.OSDAlwaysUp = true;
  s.InfoShowTime = 50;
  const HWND hwnd = Start(s);
  osd.Show(L"Pinned", false);
  Sleep(600);  // many display times and a whole fade
  EXPECT_TRUE(IsWindowVisible(hwnd));
  osd.Show(L"A longer pinned text", false);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  ExpectRectEq(ExpectedRect(s, L"A longer pinned text"), WindowRect(hwnd));
}

}  // namespace
}  // namespace plk
