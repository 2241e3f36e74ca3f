// How a dropped keyboard hook shows: raw input reports a press the hook never saw.
#include "agent/commands/SeenPresses.h"

#include <gtest/gtest.h>

#include <vector>

namespace plk {
namespace {

constexpr int kLShift = 0xA0, kRight = 0x27;

TEST(SeenPressesTest, RawInputShowsAPressTheHookMissed) {
  struct Step {
    char who;  // 'h': the hook saw a press; 'r': raw input reports one
    int vk;
    uint32_t tick;
    bool seen;  // for 'r': the hook had seen it
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"every press seen", {{'h', 'A', 0, true}, {'r', 'A', 1, true}, {'h', kLShift, 2, true}, {'r', 0x10, 3, true}}},
      {"the first press the hook did not see shows", {{'h', 'A', 0, true}, {'r', 'A', 1, true}, {'r', 'B', 2, false}}},
      {"swallowed presses raw input never reports are skipped",
       {{'h', kRight, 0, true}, {'h', kRight, 30, true}, {'h', 'K', 60, true}, {'r', 'K', 61, true},
        {'r', kRight, 90, false}}},
      {"a press seen long ago is no longer a match",
       {{'h', kRight, 0, true}, {'r', kRight, SeenPresses::kForgetMs + 10, false}}},
      {"the driver's made-up keys are not counted", {{'r', 0xFF, 0, true}, {'r', 0, 0, true}}},
  };
  for (const Case& c : cases) {
    SeenPresses seen;
    for (const Step& step : c.steps) {
      if (step.who == 'h')
        seen.Saw(step.vk, step.tick);
      else
        EXPECT_EQ(step.seen, seen.Reported(step.vk, step.tick)) << c.what << ", key " << step.vk;
    }
  }
}

}  // namespace
}  // namespace plk
