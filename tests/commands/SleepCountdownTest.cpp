#include "agent/commands/SleepCountdown.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

TEST(SleepCountdown, TimeLeft) {
  SleepCountdown countdown;
  EXPECT_FALSE(countdown.Running());
  EXPECT_EQ(countdown.MsLeft(0), 0u);

  countdown.Started(70000);
  EXPECT_TRUE(countdown.Running());
  EXPECT_EQ(countdown.MsLeft(10000), 60000u);
  EXPECT_EQ(countdown.MsLeft(70000), 0u);
  EXPECT_EQ(countdown.MsLeft(90000), 0u);  // past its end while the expiry is on its way: none, not wrapped

  countdown.Started(200000);  // re-armed
  EXPECT_EQ(countdown.MsLeft(100000), 100000u);

  countdown.Stopped();
  EXPECT_FALSE(countdown.Running());
  EXPECT_EQ(countdown.MsLeft(100000), 0u);
}

}  // namespace
}  // namespace plk
