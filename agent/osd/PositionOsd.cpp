#include "agent/osd/PositionOsd.h"

namespace plk {

PixelPoint PositionOsd(const PixelRect& r, int32_t width, int32_t height, int32_t horizPercent,
                       int32_t vertPercent) {
  PixelPoint p;
  p.x = static_cast<int32_t>(r.left + static_cast<double>(r.right - r.left) * horizPercent / 100.0 - width / 2);
  if (p.x + width > r.right) p.x = r.right - width;
  if (p.x < r.left) p.x = r.left;
  p.y = static_cast<int32_t>(r.top + static_cast<double>(r.bottom - r.top) * vertPercent / 100.0);
  if (p.y + height > r.bottom) p.y = r.bottom - height;
  if (p.y < r.top) p.y = r.top;
  return p;
}

}  // namespace plk
