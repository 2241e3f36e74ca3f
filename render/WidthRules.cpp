#include "render/WidthRules.h"

#include <algorithm>

namespace plk {

void ApplyWidthRules(const Settings& settings, double aW, double aH, TextSize& text, OsdLayout& layout,
                     const MeasureTextInBox& measureInBox, DisplayScale scale) {
  const int32_t maxWidth = settings.OSDMaxWidth;
  if (layout.width > maxWidth) {
    const double box = text.width - (layout.width - maxWidth);
    if (box > 0) {
      const TextSize cut = measureInBox(box, text.height);
      // A renderer that clips instead of trimming may report the whole line: the box still
      // bounds the text, so the window stays within the limit.
      text.width = std::min(cut.width, box);
      text.height = cut.height;
    } else {
      // The art alone is wider than the limit: no room is left for any text.
      text.width = 0;
    }
    layout = LayoutOsd(settings, aW, aH, text.width, text.height, scale);
  } else if (settings.OSDForceWidth && layout.width != maxWidth) {
    text.width += maxWidth - layout.width;
    layout = LayoutOsd(settings, aW, aH, text.width, text.height, scale);
  }
}

}  // namespace plk
