#include "render/FitOsdLayout.h"

#include <algorithm>

namespace plk {

namespace {

// The margins of LayoutOsd at 96 DPI: 20 around the content, 10 between the art and the text.
constexpr double kEdge = 20;
constexpr double kGap = 10;

}  // namespace

double MaxTextWidth(const OsdRoom& room, DisplayScale scale) {
  return std::max(0.0, room.width - 2 * scale.Px(kEdge));
}

int MaxTextLines(const OsdRoom& room, double lineHeight, DisplayScale scale) {
  if (lineHeight <= 0) return 1;
  return std::max(1, static_cast<int>((room.height - 2 * scale.Px(kEdge)) / lineHeight));
}

OsdLayout FitOsdLayout(const OsdLayout& layout, double textWidth, double textHeight, const OsdRoom& room,
                       DisplayScale scale) {
  if (layout.width <= room.width && layout.height <= room.height) return layout;
  const double edge = scale.Px(kEdge);
  const double outer = 2 * edge;
  const double outerAndGap = 2 * edge + scale.Px(kGap);
  OsdLayout fitted = layout;
  if (layout.art.width <= 0 || layout.art.height <= 0) {
    fitted.text.width = std::min(layout.text.width, MaxTextWidth(room, scale));
    fitted.width = static_cast<int32_t>(std::min<double>(layout.width, fitted.text.width + outer));
    fitted.height = std::min(layout.height, room.height);
    return fitted;
  }
  const double content = std::max(1.0, room.width - outerAndGap);
  const double textRoom = std::min(textWidth, content / 2);
  const double shrink = std::min({1.0, (room.height - outer) / layout.art.height,
                                 std::max(1.0, content - textRoom) / layout.art.width});
  const double artWidth = layout.art.width * shrink;
  const double artHeight = layout.art.height * shrink;
  const double boxHeight = std::max(artHeight, textHeight);
  fitted.art = {edge, edge, artWidth, artHeight};
  fitted.text = {artWidth + edge + scale.Px(kGap), edge, std::max(0.0, std::min(layout.text.width, content - artWidth)),
                 boxHeight};
  fitted.width = static_cast<int32_t>(artWidth + fitted.text.width + outerAndGap);
  fitted.height = static_cast<int32_t>(boxHeight + outer);
  return fitted;
}

}  // namespace plk
