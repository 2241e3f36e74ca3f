#include "render/WidthRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace plk {
namespace {

Settings WidthSettings(int32_t maxWidth, bool force) {
  Settings s{};
  s.OSDArtMode = 1;
  s.OSDArtScaleMin = 70;
  s.OSDArtScaleMax = 25;
  s.OSDUseMaxWidth = true;
  s.OSDMaxWidth = maxWidth;
  s.OSDForceWidth = force;
  return s;
}

// Records the boxes it is asked to measure in and answers with a fixed size.
struct FakeMeasure {
  TextSize answer;
  std::vector<TextSize> boxes;
  TextSize operator()(double w, double h) {
    boxes.push_back({w, h});
    return answer;
  }
};

TextSize LayOut(const Settings& s, double aW, double aH, TextSize text, FakeMeasure& measure, OsdLayout& layout) {
  layout = LayoutOsd(s, aW, aH, text.width, text.height);
  ApplyWidthRules(s, aW, aH, text, layout, std::ref(measure));
  return text;
}

TEST(WidthRules, TooWideTextIsMeasuredAgainNarrowerAndTheWindowFits) {
  const Settings s = WidthSettings(300, false);
  FakeMeasure measure{{255.5, 48}, {}};
  OsdLayout layout;
  const TextSize text = LayOut(s, 0, 0, {460, 50}, measure, layout);  // a 500-wide display
  ASSERT_EQ(1u, measure.boxes.size());
  EXPECT_DOUBLE_EQ(260, measure.boxes[0].width);  // 200 narrower
  EXPECT_DOUBLE_EQ(50, measure.boxes[0].height);
  EXPECT_DOUBLE_EQ(255.5, text.width);
  EXPECT_DOUBLE_EQ(48, text.height);
  EXPECT_EQ(295, layout.width);
  EXPECT_EQ(88, layout.height);
}

TEST(WidthRules, ARendererThatClipsInsteadOfTrimmingStillKeepsTheLimit) {
  // Measured again, the line comes back whole: the box bounds it.
  const Settings s = WidthSettings(300, true);
  FakeMeasure measure{{460, 50}, {}};
  OsdLayout layout;
  const TextSize text = LayOut(s, 0, 0, {460, 50}, measure, layout);
  EXPECT_DOUBLE_EQ(260, text.width);
  EXPECT_EQ(300, layout.width);
}

TEST(WidthRules, TrackDisplayWithArtIsCutToTheLimit) {
  const Settings s = WidthSettings(300, false);
  FakeMeasure measure{{150, 60}, {}};
  OsdLayout layout;
  LayOut(s, 300, 300, {400, 60}, measure, layout);  // art 90 wide: 540 in all
  ASSERT_EQ(1u, measure.boxes.size());
  EXPECT_DOUBLE_EQ(160, measure.boxes[0].width);
  EXPECT_EQ(290, layout.width);
  EXPECT_DOUBLE_EQ(120, layout.text.x);
}

TEST(WidthRules, ForceWidthWidensANarrowDisplayExactlyWithoutMeasuring) {
  const Settings s = WidthSettings(300, true);
  FakeMeasure measure{};
  OsdLayout layout;
  const TextSize text = LayOut(s, 0, 0, {210.4, 50}, measure, layout);  // 250 wide
  EXPECT_TRUE(measure.boxes.empty());
  EXPECT_DOUBLE_EQ(260.4, text.width);
  EXPECT_DOUBLE_EQ(260.4, layout.text.width);
  EXPECT_EQ(300, layout.width);
}

TEST(WidthRules, NarrowDisplayWithoutForceAndExactWidthStayAsTheyAre) {
  for (const bool force : {false, true}) {
    const Settings s = WidthSettings(300, force);
    FakeMeasure measure{};
    OsdLayout layout;
    const double tW = force ? 260 : 210;  // with force: exactly 300 already
    const TextSize text = LayOut(s, 0, 0, {tW, 50}, measure, layout);
    EXPECT_TRUE(measure.boxes.empty());
    EXPECT_DOUBLE_EQ(tW, text.width);
    EXPECT_EQ(force ? 300 : 250, layout.width);
  }
}

TEST(WidthRules, ArtWiderThanTheLimitLeavesNoRoomForText) {
  Settings s = WidthSettings(300, false);
  s.OSDArtMode = 2;
  s.OSDArtConstSize = 600;
  FakeMeasure measure{{100, 60}, {}};
  OsdLayout layout;
  const TextSize text = LayOut(s, 300, 300, {100, 60}, measure, layout);  // 750 wide
  EXPECT_TRUE(measure.boxes.empty());  // a box of no width would measure the whole text
  EXPECT_DOUBLE_EQ(0, text.width);
  EXPECT_EQ(650, layout.width);
}

}  // namespace
}  // namespace plk
