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

inline Gdiplus::Color ColorOf(int32_t colorRef, BYTE alpha) {
  return Gdiplus::Color(static_cast<Gdiplus::ARGB>(ArgbFromColorRef(colorRef, alpha)));
}

}  // namespace plk
