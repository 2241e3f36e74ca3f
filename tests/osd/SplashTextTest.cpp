#include "agent/osd/SplashText.h"

#include <gtest/gtest.h>

#include "render/OsdColor.h"

namespace plk {
namespace {

TEST(SplashText, VersionBetweenPrefixAndSuffix) {
  EXPECT_EQ(L"[ Plektra 0.39 Loaded ]", SplashText(L"0.39"));
  // No display version in config.xml: two blanks in a row.
  EXPECT_EQ(L"[ Plektra  Loaded ]", SplashText(L""));
  EXPECT_EQ(L"[ Plektra  Loaded ]", SplashText(nullptr));
}

TEST(OsdColor, ColorRefBecomesArgbWithTheGivenAlpha) {
  EXPECT_EQ(0xFF00FF40u, ArgbFromColorRef(0x0040FF00, 255));  // the default background
  EXPECT_EQ(0x000000FFu, ArgbFromColorRef(0x00FF0000, 0));    // blue border colour, clear
  EXPECT_EQ(0x80123456u, ArgbFromColorRef(0x00563412, 0x80));
}

}  // namespace
}  // namespace plk
