#pragma once
// Where the prompt's title and lines go, how big its window is, and where it sits on the screen.
#include <cstdint>
#include <vector>

#include "render/DisplayScale.h"
#include "common/OsdGeometry.h"

namespace plk {

struct MeasuredText {
  double width = 0;
  double height = 0;
};

struct PromptLayout {
  OsdRectF title;
  std::vector<OsdRectF> lines;  // one a line, each as wide as the widest text plus one
  OsdRectF titleFrame;          // framed around the title
  OsdRectF panel;               // the opaque panel, also framed
  int32_t width = 0;            // window size
  int32_t height = 0;
};

// The title and the lines measured in the prompt's fonts: the title at 20, 20, the first line 10
// below it and every further line 10 below the one before; those margins at `scale`.
PromptLayout LayoutPrompt(const MeasuredText& title, const std::vector<MeasuredText>& lines,
                          DisplayScale scale = {});

// Centred horizontally on the work area, its top edge on the area's middle line; then pulled
// inside the area (a prompt taller than the lower half rises), the left and top edges winning
// when it is larger.
PixelPoint PositionPrompt(const PixelRect& workArea, int32_t width, int32_t height = 0);

}  // namespace plk
