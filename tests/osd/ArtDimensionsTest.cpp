#include "render/ArtDimensions.h"

#include <gtest/gtest.h>

#include <string>

namespace plk {
namespace {

std::string Be(uint32_t v, int bytes) {
  std::string s;
  for (int i = bytes - 1; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

std::string PngHead(uint32_t w, uint32_t h) {
  return std::string("\x89PNG\r\n\x1a\n", 8) + Be(13, 4) + "IHDR" + Be(w, 4) + Be(h, 4) + std::string(5, '\0');
}
// A JPEG with an application segment of its own before the frame (as with metadata).
std::string JpegHead(uint32_t w, uint32_t h, size_t metadata) {
  return std::string("\xFF\xD8\xFF\xE1", 4) + Be(static_cast<uint32_t>(metadata + 2), 2) + std::string(metadata, 'x') +
         std::string("\xFF\xFF\xC2", 3) + Be(17, 2) + "\x08" + Be(h, 2) + Be(w, 2) + std::string(10, '\0');
}
std::string BmpHead(uint32_t w, int32_t h) {
  return "BM" + std::string(12, '\0') + Le(40, 4) + Le(w, 4) + Le(static_cast<uint32_t>(h), 4) + std::string(28, '\0');
}

TEST(ArtDimensions, ReadFromTheHeaderOfEachFormat) {
  struct Case {
    const char* name;
    std::string head;
    bool read;
    int64_t width, height;
  };
  const Case cases[] = {
      {"png", PngHead(60000, 1), true, 60000, 1},
      {"jpeg after metadata", JpegHead(8000, 8000, 5000), true, 8000, 8000},
      {"bmp bottom-up", BmpHead(1, 60000), true, 1, 60000},
      {"bmp top-down", BmpHead(300, -200), true, 300, 200},
      {"bmp core header", "BM" + std::string(12, '\0') + Le(12, 4) + Le(64, 2) + Le(32, 2) + std::string(4, '\0'), true,
       64, 32},
      {"gif", "GIF89a" + Le(640, 2) + Le(480, 2), true, 640, 480},
      {"png cut short", PngHead(10, 10).substr(0, 20), false, 0, 0},
      {"jpeg whose frame lies past the head", JpegHead(10, 10, 3000).substr(0, 3000), false, 0, 0},
      {"jpeg with picture data before any frame", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), false, 0, 0},
      {"jpeg with a broken segment", std::string("\xFF\xD8\xFF\xE0\x00\x00", 6), false, 0, 0},
      {"text", "<html>not a picture</html>", false, 0, 0},
      {"empty", "", false, 0, 0},
  };
  for (const Case& c : cases) {
    ArtDimensions size;
    EXPECT_EQ(c.read, ReadArtDimensions(c.head, size)) << c.name;
    EXPECT_EQ(c.width, size.width) << c.name;
    EXPECT_EQ(c.height, size.height) << c.name;
  }
}

TEST(ArtDimensions, BudgetTakesPicturesOfEveryShapeUpToTheirPixelCount) {
  EXPECT_TRUE(ArtWithinBudget({600, 600}));
  EXPECT_TRUE(ArtWithinBudget({60000, 1}));
  EXPECT_TRUE(ArtWithinBudget({1, 60000}));
  EXPECT_TRUE(ArtWithinBudget({4096, 4096}));
  EXPECT_FALSE(ArtWithinBudget({4097, 4096}));
  EXPECT_FALSE(ArtWithinBudget({8000, 8000}));
  EXPECT_FALSE(ArtWithinBudget({0xFFFFFFFFLL, 0xFFFFFFFFLL}));
  EXPECT_FALSE(ArtWithinBudget({0, 100}));
  EXPECT_FALSE(ArtWithinBudget({100, 0}));
}

TEST(ArtDimensions, LargeCoversAreDecodedScaledUpToTheirBound) {
  struct Case {
    ArtDimensions size;
    ArtDecodePlan::Kind kind;
    int32_t width, height;
  } cases[] = {
      {{4096, 4096}, ArtDecodePlan::Whole, 4096, 4096},
      {{5000, 5000}, ArtDecodePlan::Scaled, 2048, 2048},
      {{8000, 8000}, ArtDecodePlan::Scaled, 2048, 2048},
      {{8000, 4000}, ArtDecodePlan::Scaled, 2048, 1024},
      {{3000, 9000}, ArtDecodePlan::Scaled, 683, 2048},
      {{8192, 8192}, ArtDecodePlan::Scaled, 2048, 2048},
      {{8193, 8192}, ArtDecodePlan::LeftOut, 0, 0},
      // A sliver keeps a pixel across.
      {{1000000, 60}, ArtDecodePlan::Scaled, 2048, 1},
      {{0xFFFFFFFFLL, 0xFFFFFFFFLL}, ArtDecodePlan::LeftOut, 0, 0},
      {{0, 100}, ArtDecodePlan::LeftOut, 0, 0},
  };
  for (const Case& c : cases) {
    const ArtDecodePlan plan = PlanArtDecode(c.size);
    EXPECT_EQ(plan.kind, c.kind) << c.size.width << " x " << c.size.height;
    EXPECT_EQ(plan.width, c.width) << c.size.width << " x " << c.size.height;
    EXPECT_EQ(plan.height, c.height) << c.size.width << " x " << c.size.height;
  }
}

}  // namespace
}  // namespace plk
