/*
 * Checks which monitor's work area a configured monitor number selects: 2 takes the list's second
 * entry, and a number outside the list falls back to the primary work area the caller passes in.
 */
#include "agent/osd/WorkArea.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

bool Same(const PixelRect& a, const PixelRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(WorkArea, MonitorNumberCountsFromOneElseThePrimaryWorkArea) {
  const PixelRect primary{0, 0, 1280, 994};
  MonitorList two;
  two.enumerated = true;
  two.monitors.resize(2);
  two.monitors[0].work = {0, 0, 1280, 994};
  two.monitors[1].work = {1280, 0, 2304, 738};
  const MonitorList failed;  // enumeration failed: empty

  struct Case {
    const MonitorList* list;
    int32_t number;
    PixelRect expected;
  };
  // Number 1 on the failed list is out of range too, as that list has no entries.
  const Case cases[] = {
      {&two, 1, two.monitors[0].work}, {&two, 2, two.monitors[1].work}, {&two, 3, primary},
      {&two, 0, primary},              {&two, -1, primary},             {&failed, 1, primary},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Same(c.expected, PickWorkArea(*c.list, c.number, primary))) << "monitor " << c.number;
  }
}

}  // namespace
}  // namespace plk
