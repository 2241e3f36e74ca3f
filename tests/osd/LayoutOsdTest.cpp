#include "agent/osd/LayoutOsd.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

struct LayoutCase {
  const char* name;
  int32_t artMode;
  int32_t constSize;
  double aW, aH, tW, tH;
  OsdRectF art, text;
  int32_t width, height;
};

void ExpectRect(const OsdRectF& expected, const OsdRectF& actual, const char* what) {
  EXPECT_NEAR(expected.x, actual.x, 1e-9) << what;
  EXPECT_NEAR(expected.y, actual.y, 1e-9) << what;
  EXPECT_NEAR(expected.width, actual.width, 1e-9) << what;
  EXPECT_NEAR(expected.height, actual.height, 1e-9) << what;
}

TEST(LayoutOsd, ArtModesAndTextOnly) {
  const LayoutCase cases[] = {
      {"text only", 1, 200, 0, 0, 200, 50, {0, 0, 0, 0}, {20, 20, 200, 50}, 240, 90},
      {"text only, sizes truncated", 1, 200, 0, 0, 200.7, 50.9, {0, 0, 0, 0}, {20, 20, 200.7, 50.9}, 240, 90},
      // Default limits: 60/300 = 0.2 is below 0.30.
      {"mode 1, cover higher than text", 1, 200, 300, 300, 200, 60, {20, 20, 90, 90}, {120, 20, 200, 90}, 340, 130},
      // 60/40 = 1.5 is above 1.25.
      {"mode 1, cover lower than text", 1, 200, 40, 40, 200, 60, {20, 20, 50, 50}, {80, 20, 200, 50}, 300, 100},
      {"mode 1, cover as high as text: a square", 1, 200, 120, 60, 200, 60, {20, 20, 60, 60}, {90, 20, 200, 60}, 310, 100},
      {"unknown mode behaves as mode 1", 7, 200, 300, 300, 200, 60, {20, 20, 90, 90}, {120, 20, 200, 90}, 340, 130},
      // s = 2/3; the window is higher than its content by half the scaled art width.
      {"mode 2", 2, 200, 300, 300, 200, 60, {20, 20, 200, 200}, {230, 20, 200, 200}, 450, 340},
      {"mode 2, wide cover scales by its shorter side", 2, 200, 400, 200, 100, 60, {20, 20, 400, 200}, {430, 20, 100, 200}, 550, 440},
      {"mode 2, art never lower than the text", 2, 10, 300, 300, 200, 60, {20, 20, 60, 60}, {90, 20, 200, 60}, 310, 130},
      {"mode 3, a square as high as the text", 3, 200, 300, 150, 200, 60, {20, 20, 60, 60}, {90, 20, 200, 60}, 310, 100},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s{};
    s.OSDArtMode = c.artMode;
    s.OSDArtConstSize = c.constSize;
    s.OSDArtScaleMin = 70;
    s.OSDArtScaleMax = 25;
    const OsdLayout l = LayoutOsd(s, c.aW, c.aH, c.tW, c.tH);
    ExpectRect(c.art, l.art, "art");
    ExpectRect(c.text, l.text, "text");
    EXPECT_EQ(c.width, l.width);
    EXPECT_EQ(c.height, l.height);
  }
}

TEST(LayoutOsd, ScaleLimitsComeFromTheSettings) {
  Settings s{};
  s.OSDArtMode = 1;
  s.OSDArtScaleMin = 0;    // never below 100 %
  s.OSDArtScaleMax = 100;  // up to 200 %
  EXPECT_DOUBLE_EQ(300, LayoutOsd(s, 300, 300, 100, 60).art.width);
  EXPECT_DOUBLE_EQ(80, LayoutOsd(s, 40, 40, 100, 200).art.width);
}

}  // namespace
}  // namespace plk
