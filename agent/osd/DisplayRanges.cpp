#include "agent/osd/DisplayRanges.h"

#include <algorithm>

namespace plk {

Settings WithinDisplayRanges(const Settings& settings) {
  Settings s = settings;
  const auto within = [](int32_t& value, int32_t low, int32_t high) { value = std::clamp(value, low, high); };
  within(s.InfoShowTime, 0, kMaxInfoShowTimeMs);
  within(s.OSDVert, 0, 100);
  within(s.OSDHoriz, 0, 100);
  within(s.OSDAlpha, 0, 100);
  within(s.OSDBorderSize, 0, kMaxBorderSize);
  within(s.OSDMaxWidth, kMinMaxWidth, kMaxMaxWidth);
  within(s.OSDArtConstSize, kMinArtConstSize, kMaxArtConstSize);
  within(s.OSDArtScaleMin, 0, 100);
  within(s.OSDArtScaleMax, 0, 100);
  within(s.OSDFontPoint, kMinFontPoint, kMaxFontPoint);
  within(s.OSDTextJustify, 0, 2);
  s.OSDFontStyle &= 1 | 2 | 4 | 8;
  return s;
}

}  // namespace plk
