#include "agent/commands/SaturatingAdd.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace plk {
namespace {

constexpr int32_t kMax = INT32_MAX;
constexpr int32_t kMin = INT32_MIN;

TEST(SaturatingAddTest, StepsStopAtTheEndsOfTheRange) {
  struct Case {
    int64_t value, step;
    int32_t sum;
  };
  const Case cases[] = {
      {50, 5, 55},   {2, -5, -3},  // ordinary steps, unclamped (the player clamps)
      {50, kMax, kMax},            // a VolumeChangeInt of 2147483647: full volume, not silence
      {50, -int64_t{kMax}, -kMax + 50},
      {50, -int64_t{kMin}, kMax},  // Volume Down of INT32_MIN negated
      {-50, kMin, kMin},
      {kMax, 5, kMax},  {kMin, -5, kMin},  // a position at the end of the range, seeking on
  };
  for (const Case& c : cases) EXPECT_EQ(c.sum, SaturatingAdd(c.value, c.step)) << c.value << " + " << c.step;
}

}  // namespace
}  // namespace plk
