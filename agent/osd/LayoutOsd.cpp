#include "agent/osd/LayoutOsd.h"

#include <algorithm>

namespace plk {

namespace {

// Truncation toward zero, as the window size is cut from the floating-point content size.
int32_t Truncate(double v) { return static_cast<int32_t>(v); }

// Art scaled by s on the left, the text beside it, both as high as the scaled art.
OsdLayout ArtBesideText(double aW, double aH, double s, double tW) {
  OsdLayout l;
  l.art = {20, 20, aW * s, aH * s};
  l.text = {aW * s + 30, 20, tW, aH * s};
  return l;
}

}  // namespace

OsdLayout LayoutOsd(const Settings& settings, double aW, double aH, double tW, double tH) {
  OsdLayout l;
  if (aW == 0 && aH == 0) {
    l.text = {20, 20, tW, tH};
    l.width = Truncate(tW + 40);
    l.height = Truncate(tH + 40);
    return l;
  }

  const int32_t mode = settings.OSDArtMode;
  if (mode == 3 || (mode != 2 && aH == tH)) {
    // A square as high as the text, whatever the image's proportions.
    l.art = {20, 20, tH, tH};
    l.text = {tH + 30, 20, tW, tH};
    l.width = Truncate(tW + tH + 50);
    l.height = Truncate(tH + 40);
    return l;
  }

  if (mode == 2) {
    double s = settings.OSDArtConstSize / std::min(aW, aH);
    if (aH * s < tH) s = tH / aH;
    l = ArtBesideText(aW, aH, s, tW);
    l.width = Truncate(tW + aW * s + 50);
    const int32_t h0 = Truncate(std::max(aH * s, tH) + 40);
    l.height = Truncate(h0 + aW * s * 0.5);
    return l;
  }

  // Mode 1 (and any unknown mode): toward the text height, within the two percentages.
  if (aH < tH) {
    const double s = std::min(tH / aH, (100.0 + settings.OSDArtScaleMax) / 100.0);
    l = ArtBesideText(aW, aH, s, tW);
    l.width = Truncate(tW + aW * s + 50);
    l.height = Truncate(tH + 40);
  } else {
    const double s = std::max(tH / aH, (100.0 - settings.OSDArtScaleMin) / 100.0);
    l = ArtBesideText(aW, aH, s, tW);
    l.width = Truncate(aW * s + tW + 50);
    l.height = Truncate(aH * s + 40);
  }
  return l;
}

}  // namespace plk
