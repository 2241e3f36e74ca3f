#pragma once
// The width limit of track displays: a display wider than OSDMaxWidth has its text cut to fit; with
// OSDForceWidth a narrower one is widened to exactly OSDMaxWidth.
#include <functional>

#include "render/LayoutOsd.h"
#include "common/Settings.h"

namespace plk {

struct TextSize {
  double width = 0;
  double height = 0;
};

// Measures the text again inside a box of the given size, cut at its end (no wrapping).
using MeasureTextInBox = std::function<TextSize(double boxWidth, double boxHeight)>;

// Applies the width rules to a track display laid out as `layout` from art aW by aH and text
// `text` at `scale`; `text` and `layout` are updated. Call only when OSDUseMaxWidth is on.
void ApplyWidthRules(const Settings& settings, double aW, double aH, TextSize& text, OsdLayout& layout,
                     const MeasureTextInBox& measureInBox, DisplayScale scale = {});

}  // namespace plk
