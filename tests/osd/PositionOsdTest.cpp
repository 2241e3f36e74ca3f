#include "agent/osd/PositionOsd.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

TEST(PositionOsd, CentreAndTopEdgeClampedIntoTheWorkArea) {
  struct Case {
    const char* name;
    PixelRect work;
    int32_t width, height, horiz, vert;
    int32_t x, y;
  };
  const PixelRect area{0, 0, 1000, 1000};
  const Case cases[] = {
      {"defaults, fits", area, 200, 100, 50, 90, 400, 900},
      {"too low: bottom edge on the work area's", area, 200, 150, 50, 90, 400, 850},
      {"centre on the left edge moves right", area, 200, 100, 0, 0, 0, 0},
      {"centre on the right edge moves left", area, 200, 100, 100, 100, 800, 900},
      {"larger than the work area: left and top win", area, 1200, 1100, 50, 50, 0, 0},
      {"half the width by integer division", area, 101, 10, 50, 0, 450, 0},
      {"second monitor to the right", {1280, 0, 2304, 768}, 200, 100, 50, 90, 1692, 668},
      // -1001 + 500.5 - 50 = -550.5: cut toward zero, not down.
      {"monitor left of the primary, truncated toward zero", {-1001, -500, 0, 0}, 100, 20, 50, 25, -550, -375},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PixelPoint p = PositionOsd(c.work, c.width, c.height, c.horiz, c.vert);
    EXPECT_EQ(c.x, p.x);
    EXPECT_EQ(c.y, p.y);
  }
}

}  // namespace
}  // namespace plk
