#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "agent/player/ArtFileName.h"

namespace plk {
namespace {

TEST(ArtFileName, ExtensionByFormat) {
  struct Case { int32_t format; const wchar_t* name; };
  const Case cases[] = {{0, L"plk_art.tmp"}, {1, L"plk_art.jpg"}, {2, L"plk_art.png"},
                        {3, L"plk_art.bmp"}, {4, L"plk_art."},    {-1, L"plk_art."}};
  for (const Case& c : cases) EXPECT_EQ(ArtFileName(c.format), c.name) << c.format;
}

TEST(ArtFilePath, ExactlyOneBackslashBetweenFolderAndName) {
  EXPECT_EQ(ArtFilePath(L"C:\\users\\listener\\Temp\\", 2), L"C:\\users\\listener\\Temp\\plk_art.png");
  EXPECT_EQ(ArtFilePath(L"C:\\users\\listener\\Temp", 1), L"C:\\users\\listener\\Temp\\plk_art.jpg");
  EXPECT_EQ(ArtFilePath(L"C:\\", 3), L"C:\\plk_art.bmp");
}

TEST(ArtFormatOfContent, KnownPicturesByTheirFirstBytes) {
  struct Case { std::vector<unsigned char> bytes; std::optional<int32_t> format; };
  const Case cases[] = {
      {{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10}, 1},
      {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0}, 2},
      {{'B', 'M', 0x36, 0}, 3},
      {{0x89, 'P', 'N', 'G', 0x0D, 0x0A}, std::nullopt},  // cut short
      {{'G', 'I', 'F', '8', '9', 'a'}, std::nullopt},
      {{0xFF, 0xD8}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ArtFormatOfContent(c.bytes.data(), c.bytes.size()), c.format);
}

}  // namespace
}  // namespace plk
