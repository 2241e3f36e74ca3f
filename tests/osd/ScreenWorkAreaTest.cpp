#include <windows.h>

#include <gtest/gtest.h>

#include "agent/osd/WorkArea.h"

namespace plk {
namespace {

bool Same(const PixelRect& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ScreenWorkArea, MonitorsOfTheSystemAndTheirWorkAreas) {
  const MonitorList list = ListMonitors();
  ASSERT_TRUE(list.enumerated);
  ASSERT_GE(list.monitors.size(), 1u);
  ASSERT_EQ(static_cast<size_t>(GetSystemMetrics(SM_CMONITORS)), list.monitors.size());
  const MonitorEntry& first = list.monitors[0];
  EXPECT_LT(first.work.left, first.work.right);
  EXPECT_NE(L'\0', first.device[0]);

  RECT primary{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &primary, 0);
  const PixelRect one = WorkArea(1);
  EXPECT_TRUE(one.left == first.work.left && one.top == first.work.top && one.right == first.work.right &&
              one.bottom == first.work.bottom);
  for (const int32_t missing : {0, static_cast<int32_t>(list.monitors.size()) + 1})
    EXPECT_TRUE(Same(WorkArea(missing), primary)) << "monitor " << missing;
}

}  // namespace
}  // namespace plk
