#pragma once
// Scales album art with a high-quality bicubic filter that widens with the reduction, so that a
// large cover shrunk to the display does not alias. Works on premultiplied 32-bit pixels
// (0xAARRGGBB), as the display's bitmaps hold them. The renderer scales the art here rather than
// through GDI+, whose resampling under Wine costs several frames per cover.
#include <cstdint>

namespace plk {

// A block of premultiplied pixels; `stride` is the distance between rows, in pixels.
struct PixelBlock {
  uint32_t* pixels;
  int32_t width;
  int32_t height;
  int32_t stride;
};

struct ConstPixelBlock {
  const uint32_t* pixels;
  int32_t width;
  int32_t height;
  int32_t stride;
};

// Fills `to` with `from` scaled to its size. Both must be at least 1 by 1.
void ResampleArt(const ConstPixelBlock& from, const PixelBlock& to);

}  // namespace plk
