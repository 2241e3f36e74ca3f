#include "render/LayoutOsd.h"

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

const LayoutCase kCases[] = {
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

Settings SettingsOf(const LayoutCase& c) {
  Settings s{};
  s.OSDArtMode = c.artMode;
  s.OSDArtConstSize = c.constSize;
  s.OSDArtScaleMin = 70;
  s.OSDArtScaleMax = 25;
  return s;
}

TEST(LayoutOsd, ArtModesAndTextOnly) {
  for (const LayoutCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const OsdLayout l = LayoutOsd(SettingsOf(c), c.aW, c.aH, c.tW, c.tH);
    ExpectRect(c.art, l.art, "art");
    ExpectRect(c.text, l.text, "text");
    EXPECT_EQ(c.width, l.width);
    EXPECT_EQ(c.height, l.height);
  }
}

// At 150 % the text, the art and the settings' pixel measures arrive scaled; every margin follows,
// so the whole display is the 96-DPI one magnified, up to the window's whole pixels.
TEST(LayoutOsd, At144DpiEveryMeasureIsOneAndAHalfTimesThatAt96) {
  const DisplayScale scale = ScaleForDpi(144);
  for (const LayoutCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const Settings scaled = ScaleDisplaySettings(SettingsOf(c), scale);
    const OsdLayout l = LayoutOsd(scaled, c.aW * 1.5, c.aH * 1.5, c.tW * 1.5, c.tH * 1.5, scale);
    const auto times = [](const OsdRectF& r) { return OsdRectF{r.x * 1.5, r.y * 1.5, r.width * 1.5, r.height * 1.5}; };
    ExpectRect(times(c.art), l.art, "art");
    ExpectRect(times(c.text), l.text, "text");
    EXPECT_NEAR(c.width * 1.5, l.width, 1.5);
    EXPECT_NEAR(c.height * 1.5, l.height, 1.5);
  }
}

TEST(DisplayScale, SettingsMeasuresScaleAndBrokenDpisMeanTheBase) {
  Settings s{};
  s.OSDBorderSize = 3;
  s.OSDMaxWidth = 500;
  s.OSDArtConstSize = 101;
  s.OSDFontPoint = 20;
  const Settings scaled = ScaleDisplaySettings(s, ScaleForDpi(144));
  EXPECT_EQ(5, scaled.OSDBorderSize);  // 4.5 on whole pixels
  EXPECT_EQ(750, scaled.OSDMaxWidth);
  EXPECT_EQ(152, scaled.OSDArtConstSize);
  EXPECT_EQ(20, scaled.OSDFontPoint);  // points follow the monitor by themselves
  const Settings same = ScaleDisplaySettings(s, ScaleForDpi(96));
  EXPECT_EQ(3, same.OSDBorderSize);
  EXPECT_EQ(500, same.OSDMaxWidth);
  for (int32_t broken : {0, -96, 10, 100000}) EXPECT_EQ(96, ScaleForDpi(broken).dpi) << broken;
  EXPECT_EQ(192, ScaleForDpi(192).dpi);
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
