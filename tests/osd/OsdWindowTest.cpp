#include "agent/osd/OsdWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "render/DrawOsd.h"
#include "render/OsdFade.h"
#include "agent/osd/PositionOsd.h"
#include "agent/osd/WorkArea.h"
#include "common/win/GdiHandles.h"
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
    ExpectNewDisplayWindow(hwnd, L"PLK_Output", L"PLK_Output_Window", topMost);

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

bool TopMost(HWND h) { return (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// Clicking the taskbar or Start can take the top-most place from a window: every show takes it
// again, without taking the focus. A display made without top-most stays so.
TEST_F(OsdWindowTest, EveryShowMakesATopMostDisplayTopMostAgain) {
  const HWND hwnd = Start(DisplaySettings());
  ASSERT_TRUE(TopMost(hwnd));
  osd.Show(L"first", false);
  SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ASSERT_FALSE(TopMost(hwnd));
  osd.Show(L"first", false);  // the same text: nothing drawn, but shown again
  EXPECT_TRUE(TopMost(hwnd));
  EXPECT_NE(hwnd, GetForegroundWindow());

  OsdWindow plain;
  ASSERT_TRUE(plain.StartThread(false));
  const HWND other = plain.WaitForWindow(5000);
  ASSERT_NE(nullptr, other);
  plain.SetSettings(DisplaySettings());
  plain.Show(L"second", false);
  EXPECT_FALSE(TopMost(other));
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

// Every track's cover file has the same name: a new track with the same text but another cover
// (two albums of one artist, shown as "%artist%") gets its own cover, while the same file again
// is not drawn again.
TEST_F(OsdWindowTest, TheSameTextWithAnotherCoverUnderTheSameNameIsDrawnAgain) {
  Settings s = DisplaySettings();
  s.OSDShowArt = true;
  s.OSDArtMode = 2;  // the art's shorter side at OSDArtConstSize: the display's size follows its shape
  s.OSDArtConstSize = 60;
  const HWND hwnd = Start(s);
  const std::wstring path = WriteSolidImage(L"plk_osd_same_name.png", 60, 60, 0xFF0000);
  osd.Show(L"Ann", true, path);
  const RECT square = WindowRect(hwnd);
  osd.Show(L"Ann", true, path);
  ExpectRectEq(square, WindowRect(hwnd));

  ASSERT_EQ(path, WriteSolidImage(L"plk_osd_same_name.png", 180, 60, 0x0000FF));
  osd.Show(L"Ann", true, path);
  const RECT wide = WindowRect(hwnd);
  EXPECT_GT(wide.right - wide.left, square.right - square.left + 100) << "the old cover is still shown";
  DeleteFileW(path.c_str());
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

// Every opacity put on the window, in order, as the OSD thread applies them.
struct AppliedOpacities {
  std::mutex lock;
  std::vector<int32_t> values;
  static void Record(void* context, BYTE opacity) {
    auto& self = *static_cast<AppliedOpacities*>(context);
    const std::lock_guard<std::mutex> held(self.lock);
    if (self.values.empty() || self.values.back() != opacity) self.values.push_back(opacity);
  }
};

TEST_F(OsdWindowTest, EachFadeReachesTheWindowStepByStep) {
  // What the user sees: the opacity rises by 20 a step to the display's own, and falls by 20 a
  // step to 0 before the window hides, whatever the load (a late tick still takes one step).
  Settings s = DisplaySettings();
  s.OSDFadeEffects = true;
  s.OSDAlwaysUp = false;
  s.OSDAlpha = 15;  // full opacity 216
  s.InfoShowTime = 400;
  const HWND hwnd = Start(s);
  AppliedOpacities applied;
  osd.OnPictureApplied(AppliedOpacities::Record, &applied);
  osd.Show(L"Volume 40", false);
  ASSERT_TRUE(WaitFor(Hidden, hwnd, 5000));
  osd.OnPictureApplied(nullptr, nullptr);
  std::vector<int32_t> expected;
  for (int32_t level = 20; level <= 200; level += 20) expected.push_back(level);
  for (int32_t level = 216; level > 0; level -= 20) expected.push_back(level);
  expected.push_back(0);
  const std::lock_guard<std::mutex> held(applied.lock);
  EXPECT_EQ(expected, applied.values);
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

TEST_F(OsdWindowTest, OutOfRangeSettingsStillGiveADisplayThatShowsAndHides) {
  const std::wstring art = WriteSolidImage(L"plk_osd_range_cover.png", 300, 300, 0xFF0000);
  const RECT screen = {0, 0, GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  struct Case {
    const char* name;
    void (*change)(Settings&);
    int maxWidth, maxHeight;  // the window's size at most
  };
  const Case cases[] = {
      {"font -5 points", [](Settings& s) { s.OSDFontPoint = -5; }, 300, 140},
      {"font 2000 points", [](Settings& s) { s.OSDFontPoint = 2000; }, 5000, 1000},
      {"art size 30000", [](Settings& s) { s.OSDArtMode = 2; s.OSDArtConstSize = 30000; }, 1200, 1000},
      {"border 1000", [](Settings& s) { s.OSDBorderSize = 1000; }, 600, 200},
      {"position -50, 900", [](Settings& s) { s.OSDHoriz = -50; s.OSDVert = 900; }, 600, 200},
      {"transparency -300", [](Settings& s) { s.OSDAlpha = -300; }, 600, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OsdWindow display;
    Settings s = DisplaySettings();
    s.InfoShowTime = 300;
    c.change(s);
    ASSERT_TRUE(display.StartThread(true));
    const HWND hwnd = display.WaitForWindow(5000);
    display.SetSettings(s);
    display.Show(L"Harbour Lights\r\nMarta Vell - Tides", true, art);
    ASSERT_TRUE(IsWindowVisible(hwnd));
    const RECT r = WindowRect(hwnd);
    EXPECT_FALSE(r.left == 0 && r.top == 0 && r.right == 300 && r.bottom == 30) << "a blank window";
    EXPECT_GT(r.right - r.left, 60);
    EXPECT_GT(r.bottom - r.top, 40);
    EXPECT_LE(r.right - r.left, c.maxWidth);
    EXPECT_LE(r.bottom - r.top, c.maxHeight);
    if (r.right - r.left <= screen.right) {  // on the screen wherever it fits
      EXPECT_GE(r.left, screen.left);
      EXPECT_LE(r.right, screen.right);
    }
    EXPECT_TRUE(WaitFor(Hidden, hwnd, 5000)) << "never hidden";
  }
  DeleteFileW(art.c_str());
}

TEST_F(OsdWindowTest, DisplayTimesOutOfRangeShowAndHide) {
  struct Case {
    int32_t infoShowTime;
    bool fades;
    DWORD shownAtLeastMs;  // the display is up at least this long
    DWORD hiddenWithinMs;
  };
  const Case cases[] = {
      {-1, true, 250, 3000},  // as 0: the fade-in completes before the fade-out starts
      {0, true, 250, 3000},
      {0, false, 0, 3000},
      {INT32_MAX, false, 2000, 12000},  // as 10 seconds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.infoShowTime << (c.fades ? " with fades" : " without fades"));
    OsdWindow display;
    Settings s = DisplaySettings();
    s.InfoShowTime = c.infoShowTime;
    s.OSDFadeEffects = c.fades;
    ASSERT_TRUE(display.StartThread(true));
    const HWND hwnd = display.WaitForWindow(5000);
    display.SetSettings(s);
    const DWORD shown = GetTickCount();
    display.Show(L"Volume 40", false);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    int32_t brightest = 0;
    while (IsWindowVisible(hwnd) && GetTickCount() - shown < c.hiddenWithinMs) {
      brightest = std::max(brightest, display.FadeLevel());
      Sleep(5);
    }
    EXPECT_FALSE(IsWindowVisible(hwnd)) << "never hidden";
    EXPECT_GE(GetTickCount() - shown, c.shownAtLeastMs) << "hidden before it could be seen";
    if (c.fades) {
      EXPECT_GE(brightest, AppliedOpacity(s.OSDAlpha)) << "faded out before it had faded in";
    }
  }
}

TEST_F(OsdWindowTest, ANewTextDuringTheFadeOutIsShownAndFadesInFromThere) {
  Settings s = DisplaySettings();
  s.InfoShowTime = 50;
  const HWND hwnd = Start(s);
  osd.Show(L"Volume 40", false);
  // Up to full opacity, then the fade-out under way.
  const DWORD start = GetTickCount();
  bool full = false;
  while (GetTickCount() - start < 3000 && !(full && osd.FadeLevel() < 120)) {
    full = full || osd.FadeLevel() >= 200;
    Sleep(2);
  }
  ASSERT_TRUE(full && IsWindowVisible(hwnd)) << "no fade-out seen";
  const int32_t reached = osd.FadeLevel();

  s.InfoShowTime = 1000;
  osd.SetSettings(s);
  osd.Show(L"Volume 45 and more", false);
  ExpectRectEq(ExpectedRect(s, L"Volume 45 and more"), WindowRect(hwnd));
  EXPECT_GE(osd.FadeLevel(), reached - 20) << "the fade-in did not start from the level reached";
  Sleep(500);  // the old fade-out would have hidden it long ago
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_GE(osd.FadeLevel(), AppliedOpacity(s.OSDAlpha));
  EXPECT_TRUE(WaitFor(Hidden, hwnd, 5000));
}

TEST_F(OsdWindowTest, TheSameTextAgainRestartsTheDisplayTime) {
  Settings s = DisplaySettings();
  s.InfoShowTime = 700;
  s.OSDFadeEffects = false;
  const HWND hwnd = Start(s);
  const DWORD first = GetTickCount();
  osd.Show(L"Shuffle On", false);
  const RECT rect = WindowRect(hwnd);
  Sleep(450);
  ASSERT_TRUE(IsWindowVisible(hwnd));
  const DWORD again = GetTickCount();
  osd.Show(L"Shuffle On", false);
  EXPECT_TRUE(WaitFor(Hidden, hwnd, 3000));
  const DWORD hidden = GetTickCount();
  EXPECT_GE(hidden - again, 650u) << "the display time was not restarted";
  EXPECT_GE(hidden - first, 1100u);
  ExpectRectEq(rect, WindowRect(hwnd));
}

}  // namespace
}  // namespace plk
