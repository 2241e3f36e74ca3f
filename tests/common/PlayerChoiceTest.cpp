#include "common/PlayerChoice.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

TEST(PlayerChoice, StoredValuesOutOfRangeKeepITunes) {
  EXPECT_EQ(PlayerChoice::ITunes, PlayerChoiceOf(0));
  EXPECT_EQ(PlayerChoice::Automatic, PlayerChoiceOf(1));
  EXPECT_EQ(PlayerChoice::AnyPlayer, PlayerChoiceOf(2));
  EXPECT_EQ(PlayerChoice::ITunes, PlayerChoiceOf(3));
  EXPECT_EQ(PlayerChoice::ITunes, PlayerChoiceOf(-1));
}

TEST(PlayerChoice, AutomaticFollowsTheSessionOnlyWithoutITunesAndWithASession) {
  const struct {
    PlayerChoice choice;
    bool iTunes, session;
    ActiveSource active;
  } cases[] = {
      {PlayerChoice::ITunes, false, true, ActiveSource::ITunes},
      {PlayerChoice::Automatic, true, true, ActiveSource::ITunes},
      {PlayerChoice::Automatic, false, true, ActiveSource::MediaSession},
      {PlayerChoice::Automatic, false, false, ActiveSource::ITunes},
      {PlayerChoice::AnyPlayer, true, false, ActiveSource::MediaSession},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.active, ActiveSourceFor(c.choice, c.iTunes, c.session))
        << static_cast<int>(c.choice) << c.iTunes << c.session;
}

}  // namespace
}  // namespace plk
