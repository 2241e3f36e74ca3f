#include <gtest/gtest.h>

#include "agent/player/ArtFileName.h"

namespace plk {
namespace {

TEST(ArtFileName, ExtensionByFormat) {
  struct Case { int32_t format; const wchar_t* name; };
  // An unknown format still gets a name, one ending in a bare dot.
  const Case cases[] = {{0, L"plk_art.tmp"}, {1, L"plk_art.jpg"}, {2, L"plk_art.png"},
                        {3, L"plk_art.bmp"}, {4, L"plk_art."},    {-1, L"plk_art."}};
  for (const Case& c : cases) EXPECT_EQ(ArtFileName(c.format), c.name) << c.format;
}

TEST(ArtFilePath, ExactlyOneBackslashBetweenFolderAndName) {
  EXPECT_EQ(ArtFilePath(L"C:\\users\\listener\\Temp\\", 2), L"C:\\users\\listener\\Temp\\plk_art.png");
  EXPECT_EQ(ArtFilePath(L"C:\\users\\listener\\Temp", 1), L"C:\\users\\listener\\Temp\\plk_art.jpg");
  // A drive root already ends in the separator, so none is added.
  EXPECT_EQ(ArtFilePath(L"C:\\", 3), L"C:\\plk_art.bmp");
}

// The next track's cover, written ahead, sits beside the current one under a name of its own,
// even in a folder whose name looks like a cover's.
TEST(ArtFilePath, TheNextTracksCoverHasANameOfItsOwn) {
  EXPECT_EQ(PreparedArtFilePath(L"C:\\Temp", 2), L"C:\\Temp\\plk_next.png");
  EXPECT_EQ(PreparedArtFilePath(L"C:\\plk_art.x\\", 1), L"C:\\plk_art.x\\plk_next.jpg");
  EXPECT_EQ(PreparedArtFilePath(L"C:\\Temp\\", 9), L"C:\\Temp\\plk_next.");
}

}  // namespace
}  // namespace plk
