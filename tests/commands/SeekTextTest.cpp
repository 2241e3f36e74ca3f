#include "agent/commands/SeekText.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

TEST(SeekText, PositionAndLengthAfterTheDirection) {
  struct Case { bool forward; int32_t position; std::optional<int32_t> duration; const wchar_t* text; };
  const Case cases[] = {
      {true, 83, 296, L"\u00BB 1:23 / 4:56"},
      {false, 78, 296, L"\u00AB 1:18 / 4:56"},
      {true, 5, 61, L"\u00BB 0:05 / 1:01"},
      {false, -2, 296, L"\u00AB 0:00 / 4:56"},             // before the start reads as the start
      {true, 3723, 7200, L"\u00BB 1:02:03 / 2:00:00"},     // an hour or more
      {true, 83, std::nullopt, L"\u00BB 1:23"},             // no length read
      {true, 83, 0, L"\u00BB 1:23"},                        // a stream has none
  };
  for (const Case& c : cases)
    EXPECT_EQ(SeekText(c.forward, c.position, c.duration), c.text) << c.position;
}

}  // namespace
}  // namespace plk
