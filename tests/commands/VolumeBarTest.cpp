#include "agent/commands/VolumeBar.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

TEST(VolumeBarTest, EachBarStandsForFivePointsRoundedUp) {
  struct Case {
    int volume;
    int bars;
  };
  const Case cases[] = {{-3, 0}, {0, 0}, {1, 1}, {3, 1}, {5, 1}, {6, 2}, {50, 10}, {51, 11},
                        {95, 19}, {96, 20}, {100, 20}, {103, 20}};
  for (const Case& c : cases) {
    const std::wstring bar = VolumeBar(c.volume);
    ASSERT_EQ(22u, bar.size()) << c.volume;
    EXPECT_EQ(std::wstring(L"[") + std::wstring(c.bars, L'|') + std::wstring(20 - c.bars, L' ') + L"]", bar)
        << c.volume;
  }
}

TEST(VolumeBarTest, TextIsTheLabelAndTheBar) {
  EXPECT_EQ(L"Volume: [||||||||||          ]", VolumeText(50));
  EXPECT_EQ(L"Volume: [                    ]", VolumeText(-3));
}

}  // namespace
}  // namespace plk
