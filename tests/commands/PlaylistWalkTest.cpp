// The artist and album walks over small play orders: which index each one starts.
#include "agent/commands/PlaylistWalk.h"

#include <gtest/gtest.h>

#include <vector>

namespace plk {
namespace {

using Text = std::optional<std::wstring>;

// A play order (index 1 first); a lookup outside it finds no track.
WalkLookup Over(const std::vector<Text>& order, std::vector<int>* asked = nullptr) {
  return [order, asked](int index) {
    if (asked) asked->push_back(index);
    WalkTrack track;
    if (index < 1 || index > static_cast<int>(order.size())) return track;
    track.exists = true;
    track.value = order[index - 1];
    return track;
  };
}

std::optional<int> Walk(WalkDirection direction, const std::vector<Text>& order, int current) {
  return FindBlockStart(direction, current, order[current - 1], Over(order));
}

const Text A = std::wstring(L"Ann");
const Text B = std::wstring(L"Bo");
const Text C = std::wstring(L"Cy");

TEST(PlaylistWalkTest, NextStartsTheFollowingBlock) {
  const std::vector<Text> order = {A, A, B, B, B, C};
  EXPECT_EQ(3, Walk(WalkDirection::Next, order, 1));
  EXPECT_EQ(3, Walk(WalkDirection::Next, order, 2));
  EXPECT_EQ(6, Walk(WalkDirection::Next, order, 4));
}

TEST(PlaylistWalkTest, NextWithNothingElseAfterFindsNothing) {
  EXPECT_EQ(std::nullopt, Walk(WalkDirection::Next, {A, B, B, B}, 2));
  EXPECT_EQ(std::nullopt, Walk(WalkDirection::Next, {A}, 1));
}

TEST(PlaylistWalkTest, PreviousStartsThePrecedingBlockWhereverTheCurrentTrackStands) {
  const std::vector<Text> order = {C, A, A, B, B, B, C};
  EXPECT_EQ(2, Walk(WalkDirection::Previous, order, 4));
  EXPECT_EQ(2, Walk(WalkDirection::Previous, order, 6));
  EXPECT_EQ(4, Walk(WalkDirection::Previous, order, 7));
}

TEST(PlaylistWalkTest, PreviousBlockReachingTheStartPlaysIndexOne) {
  std::vector<int> asked;
  const std::vector<Text> order = {A, A, A, B};
  EXPECT_EQ(1, FindBlockStart(WalkDirection::Previous, 4, B, Over(order, &asked)));
  // It looked past the first track to know the block ends there.
  EXPECT_EQ(0, asked.back());
}

TEST(PlaylistWalkTest, PreviousFromTheFirstBlockFindsNothing) {
  EXPECT_EQ(std::nullopt, Walk(WalkDirection::Previous, {A, A, B}, 2));
  EXPECT_EQ(std::nullopt, Walk(WalkDirection::Previous, {A, B}, 1));
}

TEST(PlaylistWalkTest, MissingTextAndTheTextNoneAreOneBlock) {
  const Text none = std::wstring(L"(None)");
  const std::vector<Text> order = {A, std::nullopt, none, std::nullopt, B};
  EXPECT_EQ(5, Walk(WalkDirection::Next, order, 2));
  EXPECT_EQ(2, Walk(WalkDirection::Previous, order, 5));
  EXPECT_EQ(2, Walk(WalkDirection::Next, order, 1));
}

TEST(PlaylistWalkTest, ValuesDifferingOnlyInCaseAreDifferentBlocks) {
  const Text lower = std::wstring(L"ann");
  const std::vector<Text> order = {A, lower, A};
  EXPECT_EQ(2, Walk(WalkDirection::Next, order, 1));
  EXPECT_EQ(3, Walk(WalkDirection::Next, order, 2));
  EXPECT_EQ(2, Walk(WalkDirection::Previous, order, 3));
}

TEST(PlaylistWalkTest, EmptyTextIsAValueOfItsOwn) {
  const Text empty = std::wstring();
  EXPECT_EQ(2, Walk(WalkDirection::Next, {std::nullopt, empty, empty}, 1));
}

}  // namespace
}  // namespace plk
