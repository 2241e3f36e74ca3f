#include "render/DisplayScale.h"

#include <cmath>

namespace plk {

int32_t DisplayScale::WholePx(int32_t measure) const { return static_cast<int32_t>(std::lround(Px(measure))); }

DisplayScale ScaleForDpi(int32_t dpi) {
  // 25 % to 500 % are the scales Windows offers.
  if (dpi < 24 || dpi > 480) return {};
  return {dpi};
}

Settings ScaleDisplaySettings(const Settings& settings, DisplayScale scale) {
  Settings scaled = settings;
  scaled.OSDBorderSize = scale.WholePx(settings.OSDBorderSize);
  scaled.OSDMaxWidth = scale.WholePx(settings.OSDMaxWidth);
  scaled.OSDArtConstSize = scale.WholePx(settings.OSDArtConstSize);
  return scaled;
}

}  // namespace plk
