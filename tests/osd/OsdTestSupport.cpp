#include "tests/osd/OsdTestSupport.h"

#include <gtest/gtest.h>

#include "agent/osd/ImageEncoder.h"
#include "common/win/GdiplusSession.h"

namespace plk {

namespace {

// One GDI+ session for the whole test run, as in the agent.
class GdiplusEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { session_ = new GdiplusSession; }
  void TearDown() override { delete session_; }

 private:
  GdiplusSession* session_ = nullptr;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

}  // namespace

void ExpectNewDisplayWindow(HWND hwnd, const wchar_t* className, const wchar_t* title, bool topMost) {
  wchar_t text[64] = {};
  GetClassNameW(hwnd, text, 64);
  EXPECT_STREQ(className, text);
  GetWindowTextW(hwnd, text, 64);
  EXPECT_STREQ(title, text);
  const LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  EXPECT_EQ(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT,
            ex & (WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_APPWINDOW));
  EXPECT_EQ(topMost, (ex & WS_EX_TOPMOST) != 0);
  EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_POPUP);
  EXPECT_FALSE(IsWindowVisible(hwnd));
  RECT r{};
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(0, r.left);
  EXPECT_EQ(0, r.top);
  EXPECT_EQ(300, r.right);
  EXPECT_EQ(30, r.bottom);
  EXPECT_NE(GetCurrentThreadId(), GetWindowThreadProcessId(hwnd, nullptr)) << "not on a thread of its own";
}

Settings DisplaySettings() {
  Settings s;
  SetDefaultSettings(s);
  return s;
}

uint32_t PixelAt(Gdiplus::Bitmap& bitmap, int x, int y) {
  Gdiplus::Color c;
  bitmap.GetPixel(x, y, &c);
  return c.GetValue();
}

std::wstring WriteSolidImage(const wchar_t* name, int w, int h, uint32_t rgb) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + name;
  Gdiplus::Bitmap image(w, h, PixelFormat32bppARGB);
  {
    Gdiplus::Graphics g(&image);
    Gdiplus::SolidBrush brush(Gdiplus::Color(0xFF000000 | rgb));
    g.FillRectangle(&brush, 0, 0, w, h);
  }
  CLSID png;
  EXPECT_TRUE(ImageEncoder(L"image/png", png));
  EXPECT_EQ(Gdiplus::Ok, image.Save(path.c_str(), &png, nullptr));
  return path;
}

}  // namespace plk
