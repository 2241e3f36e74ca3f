#include "agent/osd/LayoutPrompt.h"

#include <algorithm>
#include <cmath>

namespace plk {

namespace {

int32_t Truncate(double v) { return static_cast<int32_t>(std::trunc(v)); }

}  // namespace

PromptLayout LayoutPrompt(const MeasuredText& title, const std::vector<MeasuredText>& lines, DisplayScale px) {
  // At 96 DPI: the content 20 inside the window, the panel 15, lines 10 apart, the title's frame
  // 8 higher than the title.
  const int32_t edge = px.WholePx(20);
  const int32_t inset = px.WholePx(15);
  const int32_t gap = px.WholePx(10);
  const int32_t frameExtra = px.WholePx(8);

  PromptLayout l;
  int32_t rowWidth = Truncate(title.width);
  for (const MeasuredText& line : lines) rowWidth = Truncate(std::max<double>(rowWidth, line.width));
  rowWidth += 1;

  l.title = {static_cast<double>(edge), static_cast<double>(edge), static_cast<double>(rowWidth), title.height};
  int32_t y = Truncate(title.height);
  const int32_t n = static_cast<int32_t>(lines.size());
  for (int32_t i = 0; i < n; ++i) {
    l.lines.push_back({static_cast<double>(edge), static_cast<double>(edge + gap + gap * i + y),
                       static_cast<double>(rowWidth), lines[i].height});
    y = Truncate(y + lines[i].height);
  }
  l.width = rowWidth + 2 * edge;
  l.height = y + gap * n + 2 * edge;
  l.panel = {static_cast<double>(inset), static_cast<double>(inset), static_cast<double>(l.width - 2 * inset),
             static_cast<double>(l.height - 2 * inset)};
  l.titleFrame = {static_cast<double>(inset), static_cast<double>(inset), static_cast<double>(l.width - 2 * inset),
                  static_cast<double>(Truncate(title.height) + frameExtra)};
  return l;
}

PixelPoint PositionPrompt(const PixelRect& a, int32_t width, int32_t height) {
  PixelPoint at{Truncate(a.left + (a.right - a.left) * 0.5 - width / 2), Truncate(a.top + (a.bottom - a.top) * 0.5)};
  at.x = std::max(a.left, std::min(at.x, a.right - width));
  at.y = std::max(a.top, std::min(at.y, a.bottom - height));
  return at;
}

}  // namespace plk
