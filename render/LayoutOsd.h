#pragma once
// Where text and album art go inside the display, and how big the display window is.
#include <cstdint>

#include "render/DisplayScale.h"
#include "common/OsdGeometry.h"
#include "common/Settings.h"

namespace plk {

struct OsdLayout {
  OsdRectF text;
  OsdRectF art;       // all zero without art
  int32_t width = 0;  // window size
  int32_t height = 0;
};

// At 96 DPI the panel lies this far inside the window on every side; the content 5 pixels further in.
constexpr int32_t kOsdPanelInset = 15;

// Lays out a text of tW by tH pixels and an image of aW by aH pixels (0 by 0: no art) by the
// art-scaling mode of the settings (OSDArtMode and its limits), with the margins at `scale`. The
// sizes given and the settings' pixel measures are already at that scale.
OsdLayout LayoutOsd(const Settings& settings, double aW, double aH, double tW, double tH,
                    DisplayScale scale = {});

}  // namespace plk
