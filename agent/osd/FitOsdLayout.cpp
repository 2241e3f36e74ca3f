#include "agent/osd/FitOsdLayout.h"

#include <algorithm>

namespace plk {

namespace {

// The margins of LayoutOsd: 20 around the content, 10 between the art and the text.
constexpr double kOuter = 40;
constexpr double kOuterAndGap = 50;

}  // namespace

double MaxTextWidth(const OsdRoom& room) { return std::max(0.0, room.width - kOuter); }

int MaxTextLines(const OsdRoom& room, double lineHeight) {
  if (lineHeight <= 0) return 1;
  return std::max(1, static_cast<int>((room.height - kOuter) / lineHeight));
}

OsdLayout FitOsdLayout(const OsdLayout& layout, double textWidth, double textHeight, const OsdRoom& room) {
  if (layout.width <= room.width && layout.height <= room.height) return layout;
  OsdLayout fitted = layout;
  if (layout.art.width <= 0 || layout.art.height <= 0) {
    fitted.text.width = std::min(layout.text.width, MaxTextWidth(room));
    fitted.width = static_cast<int32_t>(std::min<double>(layout.width, fitted.text.width + kOuter));
    fitted.height = std::min(layout.height, room.height);
    return fitted;
  }
  const double content = std::max(1.0, room.width - kOuterAndGap);
  const double textRoom = std::min(textWidth, content / 2);
  const double scale = std::min({1.0, (room.height - kOuter) / layout.art.height,
                                 std::max(1.0, content - textRoom) / layout.art.width});
  const double artWidth = layout.art.width * scale;
  const double artHeight = layout.art.height * scale;
  const double boxHeight = std::max(artHeight, textHeight);
  fitted.art = {20, 20, artWidth, artHeight};
  fitted.text = {artWidth + 30, 20, std::max(0.0, std::min(layout.text.width, content - artWidth)), boxHeight};
  fitted.width = static_cast<int32_t>(artWidth + fitted.text.width + kOuterAndGap);
  fitted.height = static_cast<int32_t>(boxHeight + kOuter);
  return fitted;
}

}  // namespace plk
