#pragma once
// The layout's rectangles and the settings' colours as GDI+ takes them, for both displays.
#include <cstdint>

#include "render/OsdColor.h"
#include "common/OsdGeometry.h"
#include "common/win/GdiplusInclude.h"

namespace plk {

inline Gdiplus::RectF ToRectF(const OsdRectF& r) {
  using Gdiplus::REAL;
  return {static_cast<REAL>(r.x), static_cast<REAL>(r.y), static_cast<REAL>(r.width), static_cast<REAL>(r.height)};
}

// How both displays draw a picture: whole pixels at pixel centres, art resampled smoothly.
inline void SetPictureQuality(Gdiplus::Graphics& g) {
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  g.SetPageUnit(Gdiplus::UnitPixel);
}

inline Gdiplus::Color ColorOf(int32_t colorRef, BYTE alpha) {
  return Gdiplus::Color(static_cast<Gdiplus::ARGB>(ArgbFromColorRef(colorRef, alpha)));
}

}  // namespace plk
