#include "agent/commands/RatingSteps.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

TEST(RatingSteps, HalfAStarUpAndDownWithinZeroToHundred) {
  struct Case { int32_t rating, up, down; };
  const Case cases[] = {{0, 10, 0}, {5, 15, 5}, {10, 20, 0}, {15, 25, 5}, {70, 80, 60},
                        {90, 100, 80}, {95, 95, 85}, {100, 100, 90}};
  for (const Case& c : cases) {
    EXPECT_EQ(RatingStepUp(c.rating), c.up) << c.rating;
    EXPECT_EQ(RatingStepDown(c.rating), c.down) << c.rating;
  }
}

TEST(RatingSteps, PromptOpensAtTheLabelAtOrBelowTheRating) {
  const std::vector<std::wstring>& labels = RatingPromptOptions();
  ASSERT_EQ(labels.size(), 11u);
  struct Case { int32_t rating; const wchar_t* label; };
  const Case cases[] = {{0, L"(none)"},   {15, L"\u00BD"},        {19, L"\u00BD"},
                        {70, L"* * * \u00BD"}, {100, L"* * * * *"}, {250, L"* * * * *"}, {-5, L"(none)"}};
  for (const Case& c : cases) EXPECT_EQ(labels[RatingPromptIndex(c.rating)], c.label) << c.rating;
  EXPECT_EQ(labels[4], L"* *");
}

TEST(RatingSteps, FixedRatingsByStars) {
  EXPECT_EQ(StarsRating(0), 0);
  EXPECT_EQ(StarsRating(3), 60);
  EXPECT_EQ(StarsRating(5), 100);
}

}  // namespace
}  // namespace plk
