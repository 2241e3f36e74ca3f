#include "render/FitOsdLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "common/Settings.h"

namespace plk {
namespace {

constexpr OsdRoom kRoom{1280, 994};

OsdLayout Laid(int32_t artMode, double aW, double aH, double tW, double tH) {
  Settings s;
  SetDefaultSettings(s);
  s.OSDArtMode = artMode;
  return FitOsdLayout(LayoutOsd(s, aW, aH, tW, tH), tW, tH, kRoom);
}

void ExpectInside(const OsdLayout& l, const char* name) {
  EXPECT_LE(l.width, kRoom.width) << name;
  EXPECT_LE(l.height, kRoom.height) << name;
  EXPECT_GT(l.width, 0) << name;
  EXPECT_LE(l.art.x + l.art.width, l.text.x) << name << ": the art runs into the text";
  EXPECT_LE(l.text.x + l.text.width, l.width) << name;
  EXPECT_LE(l.text.y + l.text.height, l.height) << name;
  EXPECT_LE(l.art.y + l.art.height, l.height) << name;
}

TEST(FitOsdLayout, EveryCoverShapeAndModeFitsTheRoom) {
  struct Case {
    const char* name;
    int32_t mode;
    double aW, aH;
  };
  const Case cases[] = {
      {"a line of a cover, mode 1", 1, 60000, 1},     {"a line of a cover, mode 2", 2, 60000, 1},
      {"a column of a cover, mode 1", 1, 1, 60000},   {"a column of a cover, mode 2", 2, 1, 60000},
      {"a huge square, mode 1", 1, 8000, 8000},       {"a huge square, mode 2", 2, 8000, 8000},
      {"a huge square, mode 3", 3, 8000, 8000},
  };
  for (const Case& c : cases) {
    const OsdLayout l = Laid(c.mode, c.aW, c.aH, 400, 120);
    ExpectInside(l, c.name);
    // The cover keeps its proportions, and the text keeps room.
    EXPECT_NEAR(c.aW / c.aH, l.art.width / l.art.height, c.aW / c.aH * 1e-9) << c.name;
    EXPECT_GE(l.text.width, 200) << c.name;
    EXPECT_GE(l.text.height, 120) << c.name;
  }
}

TEST(FitOsdLayout, ATextTooWideIsNarrowedToTheRoom) {
  const OsdLayout alone = Laid(1, 0, 0, 60000, 50);
  ExpectInside(alone, "text alone");
  EXPECT_EQ(MaxTextWidth(kRoom), alone.text.width);
  const OsdLayout withArt = Laid(1, 300, 300, 60000, 50);
  ExpectInside(withArt, "text beside a cover");
  EXPECT_EQ(kRoom.width, withArt.width);
}

TEST(FitOsdLayout, ALayoutThatFitsIsLeftAsItIs) {
  Settings s;
  SetDefaultSettings(s);
  const OsdLayout laid = LayoutOsd(s, 300, 300, 200, 60);
  const OsdLayout fitted = FitOsdLayout(laid, 200, 60, kRoom);
  EXPECT_EQ(laid.width, fitted.width);
  EXPECT_EQ(laid.height, fitted.height);
  EXPECT_EQ(laid.art.width, fitted.art.width);
  EXPECT_EQ(laid.text.x, fitted.text.x);
}

TEST(FitOsdLayout, LinesAreBoundByTheRoomsHeight) {
  EXPECT_EQ(19, MaxTextLines(kRoom, 50));  // (994 - 40) / 50
  EXPECT_EQ(1, MaxTextLines(kRoom, 5000));  // one line, cut by the display's clip
  EXPECT_EQ(1, MaxTextLines(kRoom, 0));
}

// At 150 % the margins are 30 pixels: a fitted display keeps them on every side of its text and
// art, as an unfitted one does.
TEST(FitOsdLayout, TheMarginsFollowTheScale) {
  for (const int32_t dpi : {96, 144}) {
    const DisplayScale scale = ScaleForDpi(dpi);
    const double edge = scale.Px(20);
    Settings s;
    SetDefaultSettings(s);
    struct Case {
      const char* name;
      double aW, aH, tW, tH;
    } cases[] = {
        {"a text too wide", 0, 0, 60000, 50},
        {"a huge square beside a text", 8000, 8000, 400, 120},
        {"a wide text beside a cover", 300, 300, 60000, 50},
    };
    for (const Case& c : cases) {
      const OsdLayout l = FitOsdLayout(LayoutOsd(s, c.aW, c.aH, c.tW, c.tH, scale), c.tW, c.tH, kRoom, scale);
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi) + " DPI");
      ExpectInside(l, c.name);
      EXPECT_DOUBLE_EQ(edge, l.text.y);
      EXPECT_LE(l.text.x + l.text.width, l.width - edge + 1);
      EXPECT_LE(l.text.y + l.text.height, l.height - edge + 1);
      if (c.aW > 0) {
        EXPECT_DOUBLE_EQ(edge, l.art.x);
        EXPECT_DOUBLE_EQ(l.art.x + l.art.width + scale.Px(10), l.text.x);
      } else {
        EXPECT_DOUBLE_EQ(edge, l.text.x);
      }
    }
    EXPECT_EQ(kRoom.width - 2 * edge, MaxTextWidth(kRoom, scale));
    EXPECT_EQ(static_cast<int>((kRoom.height - 2 * edge) / 50), MaxTextLines(kRoom, 50, scale));
  }
}

}  // namespace
}  // namespace plk
