#pragma once
// The measures the display is laid out in: floating-point rectangles for what is drawn, integer
// rectangles and points for where the window goes on the screen.
#include <cstdint>

namespace plk {

struct OsdRectF {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// Screen rectangle as the system gives it: right and bottom are exclusive.
struct PixelRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct PixelPoint {
  int32_t x = 0;
  int32_t y = 0;
};

}  // namespace plk
