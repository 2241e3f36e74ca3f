#pragma once
// The displays' pixel measures at the DPI of the monitor they are shown on. Their margins, panel,
// border, art sizes and limits, width limit and pens are given for 96 DPI (100 %) and scaled here;
// the text follows the monitor through its font size in points.
#include <cstdint>

#include "common/OsdGeometry.h"
#include "common/Settings.h"

namespace plk {

constexpr int32_t kBaseDpi = 96;

struct DisplayScale {
  int32_t dpi = kBaseDpi;

  // A 96-DPI measure at this DPI.
  double Px(double measure) const { return measure * dpi / kBaseDpi; }
  // The same on whole pixels, for pens and limits that are counted in pixels.
  int32_t WholePx(int32_t measure) const;
};

// A DPI as the system reports it, kept to what a monitor can have (a broken report means 96).
DisplayScale ScaleForDpi(int32_t dpi);

// The settings with their pixel measures (OSDBorderSize, OSDMaxWidth, OSDArtConstSize) at the
// scale; everything else as it is.
Settings ScaleDisplaySettings(const Settings& settings, DisplayScale scale);

// The effective DPI of the monitor that holds `workArea`, read per monitor where the system can
// (Windows 8.1 and later) and the system's DPI elsewhere (Windows only).
DisplayScale ScaleOfMonitor(const PixelRect& workArea);

}  // namespace plk
