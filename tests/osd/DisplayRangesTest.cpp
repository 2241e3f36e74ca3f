#include "render/DisplayRanges.h"

#include <gtest/gtest.h>

#include <climits>

namespace plk {
namespace {

TEST(DisplayRanges, HandEditedValuesComeIntoRangeAndValidOnesStay) {
  Settings defaults;
  SetDefaultSettings(defaults);
  struct Case {
    int32_t Settings::*field;
    int32_t value, used;
  };
  const Case cases[] = {
      {&Settings::InfoShowTime, -1, 0},          {&Settings::InfoShowTime, INT_MAX, 10000},
      {&Settings::InfoShowTime, 0, 0},           {&Settings::InfoShowTime, 3000, 3000},
      {&Settings::OSDFontPoint, 16, 16},         {&Settings::OSDVert, -5, 0},
      {&Settings::OSDHoriz, 101, 100},           {&Settings::OSDAlpha, INT_MIN, 0},
      {&Settings::OSDAlpha, 250, 100},           {&Settings::OSDBorderSize, 11, 10},
      {&Settings::OSDMaxWidth, 0, 100},          {&Settings::OSDMaxWidth, 2001, 2000},
      {&Settings::OSDArtConstSize, 0, 1},        {&Settings::OSDArtConstSize, 30000, 500},
      {&Settings::OSDArtScaleMin, 150, 100},     {&Settings::OSDArtScaleMax, -1, 0},
      {&Settings::OSDFontPoint, -5, 1},          {&Settings::OSDFontPoint, 2000, 72},
      {&Settings::OSDTextJustify, 7, 2},         {&Settings::OSDFontStyle, 0x7F, 0xF},
      {&Settings::OSDArtMode, 9, 9},             // handled as mode 1 by the layout
      {&Settings::OSDMonitor, 7, 7},             // a monitor that is not there: the primary one
  };
  for (const Case& c : cases) {
    Settings s = defaults;
    s.*c.field = c.value;
    EXPECT_EQ(c.used, WithinDisplayRanges(s).*c.field) << c.value;
  }
}

}  // namespace
}  // namespace plk
