#pragma once
// Where the display window goes on its monitor's work area.
#include <cstdint>

#include "common/OsdGeometry.h"

namespace plk {

// OSDHoriz (percent) places the centre of a W-wide display, OSDVert (percent) its top edge; the
// display is then pulled inside the work area, the left and top edges winning when it is larger.
PixelPoint PositionOsd(const PixelRect& workArea, int32_t width, int32_t height, int32_t horizPercent,
                       int32_t vertPercent);

}  // namespace plk
