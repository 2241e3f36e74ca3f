#include "agent/shell/TrayTooltip.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

TEST(TrayTooltip, StateTrackAndSleepTimer) {
  struct Case { bool connected; const wchar_t* track; int32_t sleep; const wchar_t* text; };
  const Case cases[] = {
      {true, L"", 0, L"Plektra\nConnected"},
      {false, L"", 0, L"Plektra\nNot Connected"},
      {true, L"Harbour Lights - Marta Vell", 0, L"Plektra\nConnected\nHarbour Lights - Marta Vell"},
      {false, L"Harbour Lights - Marta Vell", 0, L"Plektra\nNot Connected"},  // nothing plays for us
      {true, L"Harbour Lights - Marta Vell", 12,
       L"Plektra\nConnected\nHarbour Lights - Marta Vell\nSleep timer: 12 minutes left"},
      {false, L"", 1, L"Plektra\nNot Connected\nSleep timer: 1 minute left"},
  };
  for (const Case& c : cases) EXPECT_EQ(TrayTooltipText(c.connected, c.track, c.sleep), c.text) << c.text;
}

TEST(TrayTooltip, TrackLineFromTheFieldsWithoutLineBreaks) {
  EXPECT_EQ(TrackTooltipLine(L"Harbour Lights", L"Marta Vell"), L"Harbour Lights - Marta Vell");
  EXPECT_EQ(TrackTooltipLine(L"Harbour Lights", L""), L"Harbour Lights");
  EXPECT_EQ(TrackTooltipLine(L"", L"Marta Vell"), L"Marta Vell");
  EXPECT_EQ(TrackTooltipLine(L"Two\r\nLines", L"Tab\tBed"), L"Two  Lines - Tab Bed");
}

TEST(TrayTooltip, LongTrackIsCutToTheLimitKeepingTheSleepLine) {
  const std::wstring longLine(300, L'x');
  const std::wstring text = TrayTooltipText(true, longLine, 90);
  EXPECT_EQ(text.size(), kTrayTooltipCapacity - 1);
  const std::wstring sleep = L"\nSleep timer: 90 minutes left";
  EXPECT_EQ(text.substr(text.size() - sleep.size()), sleep);
  EXPECT_EQ(text[text.size() - sleep.size() - 1], L'\u2026');
}

TEST(TrayTooltip, CutNeverSplitsASurrogatePair) {
  // A line of U+1D11E as UTF-16 (two units each, as the shell takes text): wherever the limit
  // falls, no lone half remains.
  std::wstring clefs;
  for (int i = 0; i < 80; ++i) clefs += std::wstring{wchar_t(0xD834), wchar_t(0xDD1E)};
  for (const std::wstring& prefix : {std::wstring(), std::wstring(L"a")}) {
    const std::wstring text = TrayTooltipText(true, prefix + clefs, 0);
    ASSERT_LE(text.size(), kTrayTooltipCapacity - 1);
    ASSERT_EQ(text.back(), L'\u2026');
    const wchar_t beforeEllipsis = text[text.size() - 2];
    EXPECT_FALSE(beforeEllipsis >= 0xD800 && beforeEllipsis <= 0xDBFF) << "prefix " << prefix.size();
  }
}

TEST(TrayTooltip, MinutesLeftToTheNearestMinute) {
  EXPECT_EQ(MinutesLeft(30 * 60000ULL, 60000), 30);
  EXPECT_EQ(MinutesLeft(30 * 60000ULL - 200, 60000), 30);  // a tick a little late
  EXPECT_EQ(MinutesLeft(29 * 60000ULL + 200, 60000), 29);  // or early
  EXPECT_EQ(MinutesLeft(0, 60000), 1);                     // never "0 minutes" while it runs
}

}  // namespace
}  // namespace plk
