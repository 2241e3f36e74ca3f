#include "render/ResampleArt.h"

#include <gtest/gtest.h>

#include <vector>

namespace plk {
namespace {

struct Image {
  int32_t width, height;
  std::vector<uint32_t> pixels;
  Image(int32_t w, int32_t h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  uint32_t& at(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

Image Scale(const Image& from, int32_t w, int32_t h) {
  Image to(w, h);
  ResampleArt({from.pixels.data(), from.width, from.height, from.width}, {to.pixels.data(), w, h, w});
  return to;
}

int Channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

TEST(ResampleArt, OneColourStaysExactlyThatColourAtAnySize) {
  const Image cover(300, 300, 0xFF40A0C0);
  const Image halfClear(7, 5, 0x80204060);  // premultiplied
  for (const auto& size : {std::pair<int32_t, int32_t>{90, 90}, {200, 200}, {1, 1}, {450, 37}}) {
    for (const uint32_t p : Scale(cover, size.first, size.second).pixels) ASSERT_EQ(0xFF40A0C0u, p);
    for (const uint32_t p : Scale(halfClear, size.first, size.second).pixels) ASSERT_EQ(0x80204060u, p);
  }
}

TEST(ResampleArt, SameSizeIsACopy) {
  Image art(16, 9);
  for (int32_t y = 0; y < 9; ++y)
    for (int32_t x = 0; x < 16; ++x) art.at(x, y) = 0xFF000000u | static_cast<uint32_t>((x * 16) << 16 | (y * 28) << 8 | (x ^ y));
  EXPECT_EQ(art.pixels, Scale(art, 16, 9).pixels);
}

TEST(ResampleArt, ShrinkingAveragesFineDetailInsteadOfAliasing) {
  // One-pixel black and white stripes shrunk to 30 %: every target pixel sees both.
  Image stripes(300, 300);
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < 300; ++x) stripes.at(x, y) = x % 2 ? 0xFFFFFFFF : 0xFF000000;
  for (const uint32_t p : Scale(stripes, 90, 90).pixels) {
    ASSERT_EQ(255, Channel(p, 24));
    ASSERT_NEAR(128, Channel(p, 16), 32);  // unfiltered sampling would give 0 or 255
  }
}

TEST(ResampleArt, EdgesKeepTheirColourAndPremultipliedColourNeverExceedsAlpha) {
  // Left half opaque white, right half clear: a hard edge makes the cubic filter overshoot.
  Image edge(40, 4);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 20; ++x) edge.at(x, y) = 0xFFFFFFFF;
  for (const auto& size : {std::pair<int32_t, int32_t>{100, 10}, {13, 3}}) {
    Image out = Scale(edge, size.first, size.second);
    EXPECT_EQ(0xFFFFFFFFu, out.at(0, 0));
    EXPECT_EQ(0u, out.at(size.first - 1, size.second - 1));
    for (const uint32_t p : out.pixels)
      for (const int shift : {16, 8, 0}) ASSERT_LE(Channel(p, shift), Channel(p, 24));
  }
}

}  // namespace
}  // namespace plk
