#include "agent/osd/LayoutPrompt.h"

#include <algorithm>
#include <cmath>

namespace plk {

namespace {

int32_t Truncate(double v) { return static_cast<int32_t>(std::trunc(v)); }

}  // namespace

PromptLayout LayoutPrompt(const MeasuredText& title, const std::vector<MeasuredText>& lines) {
  PromptLayout l;
  int32_t rowWidth = Truncate(title.width);
  for (const MeasuredText& line : lines) rowWidth = Truncate(std::max<double>(rowWidth, line.width));
  rowWidth += 1;

  l.title = {20, 20, static_cast<double>(rowWidth), title.height};
  int32_t y = Truncate(title.height);
  const int32_t n = static_cast<int32_t>(lines.size());
  for (int32_t i = 0; i < n; ++i) {
    l.lines.push_back({20, 30.0 + 10.0 * i + y, static_cast<double>(rowWidth), lines[i].height});
    y = Truncate(y + lines[i].height);
  }
  l.width = rowWidth + 40;
  l.height = y + 10 * n + 40;
  l.panel = {15, 15, static_cast<double>(l.width - 30), static_cast<double>(l.height - 30)};
  l.titleFrame = {15, 15, static_cast<double>(l.width - 30), static_cast<double>(Truncate(title.height) + 8)};
  return l;
}

PixelPoint PositionPrompt(const PixelRect& a, int32_t width, int32_t height) {
  PixelPoint at{Truncate(a.left + (a.right - a.left) * 0.5 - width / 2), Truncate(a.top + (a.bottom - a.top) * 0.5)};
  at.x = std::max(a.left, std::min(at.x, a.right - width));
  at.y = std::max(a.top, std::min(at.y, a.bottom - height));
  return at;
}

}  // namespace plk
