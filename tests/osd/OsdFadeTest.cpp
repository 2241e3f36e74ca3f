#include "render/OsdFade.h"

#include <gtest/gtest.h>

#include <vector>

namespace plk {
namespace {

std::vector<int32_t> Range(int32_t from, int32_t to, int32_t step) {
  std::vector<int32_t> v;
  for (int32_t i = from; step > 0 ? i <= to : i >= to; i += step) v.push_back(i);
  return v;
}

struct FadeRun {
  std::vector<int32_t> applied;
  int ticks = 0;
  int hiddenAtTick = -1;
};

FadeRun FadeIn(int32_t& level, int32_t osdAlpha) {
  FadeRun run;
  for (bool stop = false; !stop && run.ticks < 100; ++run.ticks) {
    const FadeTick t = FadeInTick(level, osdAlpha);
    for (const int32_t o : t.opacities)
      if (o >= 0) run.applied.push_back(o);
    EXPECT_FALSE(t.hideWindow);
    stop = t.stopTimer;
  }
  return run;
}

FadeRun FadeOut(int32_t& level) {
  FadeRun run;
  for (bool stop = false; !stop && run.ticks < 100; ++run.ticks) {
    const FadeTick t = FadeOutTick(level);
    for (const int32_t o : t.opacities)
      if (o >= 0) run.applied.push_back(o);
    if (t.hideWindow) run.hiddenAtTick = run.ticks;
    stop = t.stopTimer;
  }
  return run;
}

TEST(OsdFade, FullOpacityFromTransparency) {
  EXPECT_DOUBLE_EQ(216.75, FullOpacity(15));
  EXPECT_EQ(216, AppliedOpacity(15));
  EXPECT_EQ(255, AppliedOpacity(0));
  EXPECT_EQ(0, AppliedOpacity(100));
}

TEST(OsdFade, FadeInStepsBy20ToTheTruncatedTarget) {
  int32_t level = 0;
  FadeRun run = FadeIn(level, 15);
  // The first step is already visible: no frame at opacity 0.
  std::vector<int32_t> expected = Range(20, 200, 20);
  expected.push_back(216);
  EXPECT_EQ(expected, run.applied);
  EXPECT_EQ(11, run.ticks);
  EXPECT_EQ(216, level);

  level = 0;
  run = FadeIn(level, 0);
  expected = Range(20, 240, 20);
  expected.push_back(255);
  EXPECT_EQ(expected, run.applied);
  EXPECT_EQ(255, level);
}

TEST(OsdFade, FullyTransparentDisplayEndsItsFadeInAtOnce) {
  int32_t level = 0;
  const FadeRun run = FadeIn(level, 100);
  EXPECT_EQ(1, run.ticks);
  EXPECT_TRUE(run.applied.empty());
  EXPECT_EQ(0, level);
}

TEST(OsdFade, FadeOutStepsDownBy20AndHidesAtTheLastStep) {
  int32_t level = 216;
  const FadeRun run = FadeOut(level);
  std::vector<int32_t> expected = Range(216, 16, -20);
  expected.push_back(0);
  EXPECT_EQ(expected, run.applied);
  EXPECT_EQ(run.ticks - 1, run.hiddenAtTick);
  EXPECT_EQ(0, level);
}

TEST(OsdFade, FadeInResumesFromTheLevelAFadeOutReached) {
  int32_t level = 216;
  for (int i = 0; i < 6; ++i) FadeOutTick(level);
  ASSERT_EQ(96, level);
  const FadeRun run = FadeIn(level, 15);
  std::vector<int32_t> expected = Range(116, 196, 20);
  expected.push_back(216);  // the step past the target stops at it
  EXPECT_EQ(expected, run.applied);
  EXPECT_EQ(216, level);
}

TEST(OsdFade, TheFadeLevelNeverPassesTheWindowAlpha) {
  // A fade-out that starts while the fade-in still runs (a display time of 0) steps down from the
  // level reached, which the fade-in never takes past the target.
  int32_t level = 0;
  for (int i = 0; i < 13; ++i) FadeInTick(level, 0);
  ASSERT_EQ(255, level);
  const FadeTick out = FadeOutTick(level);
  EXPECT_EQ(255, out.opacities[0]);
  EXPECT_EQ(255, OpacityByte(260));
  EXPECT_EQ(0, OpacityByte(-5));
  EXPECT_EQ(128, OpacityByte(128));
}

}  // namespace
}  // namespace plk
