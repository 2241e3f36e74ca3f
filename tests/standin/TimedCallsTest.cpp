#include "tools/itunes-standin/TimedCalls.h"

#include <gtest/gtest.h>

#include "tools/itunes-standin/CallLog.h"

namespace standin {
namespace {

// What the log writes for `--ctl log times` reads back as the same calls at the same times, a
// text argument with a tab or a line break in it included.
TEST(TimedCalls, ReadBackWhatTheLogWrites) {
  CallLog log;
  log.Add(L"call app.NextTrack", 1234.5);
  log.Add(L"put app.SoundVolume 55", 1240.25);
  log.Add(L"put track:1:2.Name " + Quoted(std::wstring(L"a\tb\nc")), 1300);
  const std::vector<TimedCall> calls = ReadTimedCalls(log.TimedText());
  ASSERT_EQ(3u, calls.size());
  EXPECT_DOUBLE_EQ(1234.5, calls[0].arrivedMs);
  EXPECT_EQ(L"call app.NextTrack", calls[0].line);
  EXPECT_DOUBLE_EQ(1240.25, calls[1].arrivedMs);
  EXPECT_TRUE(StartsWith(calls[1], L"put app.SoundVolume"));
  EXPECT_FALSE(StartsWith(calls[0], L"put app.SoundVolume"));
  EXPECT_EQ(L"put track:1:2.Name \"a\\tb\\nc\"", calls[2].line);
  EXPECT_TRUE(ReadTimedCalls(L"").empty());
}

}  // namespace
}  // namespace standin
