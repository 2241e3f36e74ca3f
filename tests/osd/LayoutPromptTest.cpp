#include "agent/osd/LayoutPrompt.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

void ExpectRect(const OsdRectF& r, double x, double y, double w, double h, const char* what) {
  EXPECT_DOUBLE_EQ(r.x, x) << what;
  EXPECT_DOUBLE_EQ(r.y, y) << what;
  EXPECT_DOUBLE_EQ(r.width, w) << what;
  EXPECT_DOUBLE_EQ(r.height, h) << what;
}

TEST(LayoutPrompt, TitleAndTwoLines) {
  const PromptLayout l = LayoutPrompt({100, 20}, {{80, 20}, {120, 20}});
  EXPECT_EQ(l.width, 161);
  EXPECT_EQ(l.height, 120);
  ExpectRect(l.title, 20, 20, 121, 20, "title");
  ASSERT_EQ(l.lines.size(), 2u);
  ExpectRect(l.lines[0], 20, 50, 121, 20, "first line");
  ExpectRect(l.lines[1], 20, 80, 121, 20, "second line");
  ExpectRect(l.titleFrame, 15, 15, 131, 28, "title frame");
  ExpectRect(l.panel, 15, 15, 131, 90, "panel");
}

TEST(LayoutPrompt, At144DpiMarginsPanelAndFramesAreOneAndAHalfTimes) {
  // The texts measure 1.5 times their 96-DPI size (100 by 20 and so on above).
  const PromptLayout l = LayoutPrompt({150, 30}, {{120, 30}, {180, 30}}, ScaleForDpi(144));
  EXPECT_EQ(l.width, 181 + 60);
  EXPECT_EQ(l.height, 90 + 30 + 60);  // three lines, two gaps, two edges
  ExpectRect(l.title, 30, 30, 181, 30, "title");
  ASSERT_EQ(l.lines.size(), 2u);
  ExpectRect(l.lines[0], 30, 75, 181, 30, "first line");
  ExpectRect(l.lines[1], 30, 120, 181, 30, "second line");
  ExpectRect(l.titleFrame, 23, 23, 195, 42, "title frame");  // 15 and 8 at 150 %, on whole pixels
  ExpectRect(l.panel, 23, 23, 195, 134, "panel");
}

TEST(LayoutPrompt, FractionsAreCutTowardZeroStepByStep) {
  // Widths: max(trunc(99.9), 100.4) truncated = 100, plus one. Heights accumulate truncated.
  const PromptLayout l = LayoutPrompt({99.9, 18.7}, {{100.4, 18.6}, {50, 18.6}, {10, 18.6}});
  EXPECT_EQ(l.width, 141);
  ExpectRect(l.title, 20, 20, 101, 18.7, "title");
  EXPECT_DOUBLE_EQ(l.lines[0].y, 30 + 18);
  EXPECT_DOUBLE_EQ(l.lines[1].y, 40 + 36);
  EXPECT_DOUBLE_EQ(l.lines[2].y, 50 + 54);
  EXPECT_EQ(l.height, 72 + 30 + 40);
  EXPECT_DOUBLE_EQ(l.titleFrame.height, 26);
}

TEST(PositionPrompt, CentredWithItsTopOnTheMiddleLine) {
  EXPECT_EQ(PositionPrompt({0, 0, 1280, 1024}, 161).x, 640 - 80);
  EXPECT_EQ(PositionPrompt({0, 0, 1280, 1024}, 161).y, 512);
  // A second monitor to the right, with a taskbar on top.
  const PixelPoint p = PositionPrompt({1280, 40, 2304, 808}, 400, 300);
  EXPECT_EQ(p.x, 1280 + 512 - 200);
  EXPECT_EQ(p.y, 40 + 384);
}

TEST(PositionPrompt, KeepsTheWholePromptOnTheWorkArea) {
  // Taller than the lower half: it rises until its bottom is the area's.
  EXPECT_EQ(PositionPrompt({0, 0, 1280, 1024}, 400, 700).y, 1024 - 700);
  // Larger than the area: the left and top edges are the area's.
  const PixelPoint p = PositionPrompt({1280, 40, 2304, 808}, 2000, 2000);
  EXPECT_EQ(p.x, 1280);
  EXPECT_EQ(p.y, 40);
}

}  // namespace
}  // namespace plk
