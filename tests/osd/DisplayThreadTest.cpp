#include "agent/osd/DisplayThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "render/DisplayRanges.h"
#include "tests/osd/OsdTestSupport.h"

namespace plk {
namespace {

constexpr wchar_t kCaption[] = L"Test Display Font";
constexpr wchar_t kText[] = L"No font for the test display.";
constexpr DisplayThread::Kind kTestDisplay{L"PLK_TestDisplay", L"PLK_TestDisplay_Window", kCaption, kText};

// Messages the test owner takes on the display thread.
constexpr UINT kWmHang = WM_APP + 0x70;          // blocks until `release` is set
constexpr UINT kWmReadShowTime = WM_APP + 0x71;  // returns the copy's InfoShowTime
constexpr UINT kWmReadAlpha = WM_APP + 0x72;     // returns the copy's OSDAlpha
constexpr UINT kWmShowPicture = WM_APP + 0x73;   // lParam: Gdiplus::Bitmap*; returns ShowPicture's result
constexpr UINT kWmOpacity = WM_APP + 0x74;       // returns SetOpacity(255)'s result
constexpr UINT kWmMarker = WM_APP + 0x75;        // sets `marked`

constexpr POINT kPicturePosition{40, 60};

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000) {
  for (const DWORD start = GetTickCount();;) {
    if (condition()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(5);
  }
}

class TestOwner : public DisplayThread::Owner {
 public:
  LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case kWmHang:
        hung = true;
        WaitForSingleObject(release, INFINITE);
        return 1;
      case kWmReadShowTime:
        return display->settings().InfoShowTime;
      case kWmReadAlpha:
        return display->settings().OSDAlpha;
      case kWmShowPicture:
        return display->ShowPicture(LayeredPicture(*reinterpret_cast<Gdiplus::Bitmap*>(lParam)), kPicturePosition,
                                    255);
      case kWmOpacity:
        return display->SetOpacity(255);
      case kWmMarker:
        marked = true;
        return 1;
      default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
  }
  void OnDestroy(HWND) override { destroyedOn = GetCurrentThreadId(); }
  ~TestOwner() { CloseHandle(release); }

  DisplayThread* display = nullptr;
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> hung{false};
  std::atomic<bool> marked{false};
  std::atomic<DWORD> destroyedOn{0};
};

class DisplayThreadTest : public ::testing::Test {
 protected:
  DisplayThreadTest() { owner.display = &display; }
  ~DisplayThreadTest() override {
    SetEvent(owner.release);
    display.Stop(5000);
  }
  HWND Start(bool topMost = true) {
    EXPECT_TRUE(display.Start(topMost));
    const HWND hwnd = display.WaitForWindow(5000);
    EXPECT_NE(nullptr, hwnd);
    return hwnd;
  }
  TestOwner owner;  // before the display: it outlives the display's thread
  DisplayThread display{kTestDisplay, owner};
};

TEST_F(DisplayThreadTest, StartsAHiddenClickThroughWindowOnItsOwnThreadAndStopsIt) {
  for (const bool topMost : {true, false}) {
    SCOPED_TRACE(topMost ? "top-most" : "not top-most");
    TestOwner own;
    DisplayThread thread(kTestDisplay, own);  // the class is registered again each time: fine
    own.display = &thread;
    EXPECT_EQ(nullptr, thread.Window());
    ASSERT_TRUE(thread.Start(topMost));
    const HWND hwnd = thread.WaitForWindow(5000);
    ASSERT_NE(nullptr, hwnd);
    EXPECT_TRUE(thread.Start(topMost)) << "a second start";
    EXPECT_EQ(hwnd, thread.WaitForWindow(0)) << "a second start made another window";

    ExpectNewDisplayWindow(hwnd, L"PLK_TestDisplay", L"PLK_TestDisplay_Window", topMost);
    const DWORD windowThread = GetWindowThreadProcessId(hwnd, nullptr);
    // Messages of its own go to the owner.
    EXPECT_EQ(thread.settings().OSDAlpha, SendMessageW(hwnd, kWmReadAlpha, 0, 0));

    EXPECT_TRUE(thread.Stop(5000));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(nullptr, thread.Window());
    EXPECT_EQ(windowThread, own.destroyedOn.load()) << "the owner was not told on the display thread";
    EXPECT_TRUE(thread.Stop(5000)) << "stopping a stopped display";
  }
}

TEST_F(DisplayThreadTest, StopWaitsNoLongerThanItsTimeForAHungWindowProcedure) {
  const HWND hwnd = Start();
  PostMessageW(hwnd, kWmHang, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return owner.hung.load(); }));

  const DWORD before = GetTickCount();
  EXPECT_FALSE(display.Stop(300));
  const DWORD waited = GetTickCount() - before;
  EXPECT_GE(waited, 250u);
  EXPECT_LT(waited, 2000u) << "the stop was not bounded";
  EXPECT_TRUE(IsWindow(hwnd)) << "the window went while its procedure still ran";

  // Once the procedure returns, the stop asked for goes through, and another one finds it ended.
  SetEvent(owner.release);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(hwnd); }));
  EXPECT_TRUE(display.Stop(5000));
  EXPECT_EQ(nullptr, display.Window());
}

TEST_F(DisplayThreadTest, TheThreadSeesEachNewCopyOfTheSettingsWithinTheDisplayRanges) {
  Settings s = DisplaySettings();
  s.InfoShowTime = 1234;
  display.SetSettings(s);  // before the thread runs
  const HWND hwnd = Start();
  EXPECT_EQ(1234, SendMessageW(hwnd, kWmReadShowTime, 0, 0));

  struct Case {
    int32_t infoShowTime, alpha;
  };
  for (const Case c : {Case{4321, 55}, Case{-5, -300}, Case{INT32_MAX, 1000}}) {
    SCOPED_TRACE(::testing::Message() << c.infoShowTime << ", " << c.alpha);
    s.InfoShowTime = c.infoShowTime;
    s.OSDAlpha = c.alpha;
    display.SetSettings(s);
    const Settings usable = WithinDisplayRanges(s);
    EXPECT_EQ(usable.InfoShowTime, SendMessageW(hwnd, kWmReadShowTime, 0, 0));
    EXPECT_EQ(usable.OSDAlpha, SendMessageW(hwnd, kWmReadAlpha, 0, 0));
    EXPECT_EQ(usable.InfoShowTime, display.settings().InfoShowTime) << "the caller's view differs";
  }
  EXPECT_EQ(10000, display.settings().InfoShowTime);  // the display time's range ends at 10 s
}

TEST_F(DisplayThreadTest, APictureGoesOnTheWindowAtItsPlaceAndStaysForNewOpacities) {
  const HWND hwnd = Start();
  EXPECT_EQ(FALSE, SendMessageW(hwnd, kWmOpacity, 0, 0)) << "an opacity without a picture";

  for (const SIZE size : {SIZE{120, 45}, SIZE{64, 200}}) {
    Gdiplus::Bitmap bitmap(size.cx, size.cy, PixelFormat32bppPARGB);
    ASSERT_TRUE(SendMessageW(hwnd, kWmShowPicture, 0, reinterpret_cast<LPARAM>(&bitmap)));
    ASSERT_TRUE(SendMessageW(hwnd, kWmOpacity, 0, 0)) << "the picture was not kept";
    RECT r{};
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(kPicturePosition.x, r.left);
    EXPECT_EQ(kPicturePosition.y, r.top);
    EXPECT_EQ(size.cx, r.right - r.left);
    EXPECT_EQ(size.cy, r.bottom - r.top);
  }
}

BOOL CALLBACK CollectFontBox(HWND w, LPARAM found) {
  wchar_t caption[64] = {};
  GetWindowTextW(w, caption, 64);
  if (IsWindowVisible(w) && std::wstring(caption) == kCaption)
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(w);
  return TRUE;
}

// The boxes of the display thread with the test display's caption.
std::vector<HWND> FontBoxes(DWORD thread) {
  std::vector<HWND> boxes;
  EnumThreadWindows(thread, CollectFontBox, reinterpret_cast<LPARAM>(&boxes));
  return boxes;
}

TEST_F(DisplayThreadTest, TheFontBoxComesOnceForEachFailingFontInARow) {
  const HWND hwnd = Start();
  const DWORD thread = GetWindowThreadProcessId(hwnd, nullptr);
  struct Report {
    bool failed;
    const wchar_t* font;
  };
  // Boxes for A, B, A again, and A after a font that could be made.
  const Report reports[] = {{true, L"A"}, {true, L"A"}, {true, L"B"}, {true, L"B"},
                            {true, L"A"}, {false, L"A"}, {true, L"A"}};
  for (const Report& r : reports) display.ReportFontError(r.failed, r.font, "test");
  // Each box runs the thread's messages while it is up: once the marker posted after the reports
  // has been taken, every box asked for is up.
  PostMessageW(hwnd, kWmMarker, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return owner.marked.load(); }));
  ASSERT_TRUE(WaitUntil([&] { return FontBoxes(thread).size() >= 4; }));
  const std::vector<HWND> boxes = FontBoxes(thread);
  EXPECT_EQ(4u, boxes.size());
  for (const HWND box : boxes) {
    EXPECT_EQ(nullptr, GetWindow(box, GW_OWNER)) << "owned by a window";
    wchar_t text[128] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 128);
    EXPECT_STREQ(kText, text);
  }
  // The window goes on taking its messages behind the boxes.
  EXPECT_EQ(display.settings().OSDAlpha, SendMessageW(hwnd, kWmReadAlpha, 0, 0));

  for (const HWND box : boxes) PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitUntil([&] { return FontBoxes(thread).empty(); }));
}

}  // namespace
}  // namespace plk
