#include "render/LayoutOsd.h"

#include <algorithm>

namespace plk {

namespace {

// Truncation toward zero, as the window size is cut from the floating-point content size.
int32_t Truncate(double v) { return static_cast<int32_t>(v); }

// Art scaled by s on the left, the text beside it, both as high as the scaled art.
OsdLayout ArtBesideText(double aW, double aH, double s, double tW, DisplayScale px) {
  OsdLayout l;
  l.art = {px.Px(20), px.Px(20), aW * s, aH * s};
  l.text = {aW * s + px.Px(30), px.Px(20), tW, aH * s};
  return l;
}

}  // namespace

OsdLayout LayoutOsd(const Settings& settings, double aW, double aH, double tW, double tH, DisplayScale px) {
  // The margins: 20 to the content, 10 between art and text, at 96 DPI.
  const double edge = px.Px(20);
  const double gap = px.Px(10);
  OsdLayout l;
  if (aW == 0 && aH == 0) {
    l.text = {edge, edge, tW, tH};
    l.width = Truncate(tW + 2 * edge);
    l.height = Truncate(tH + 2 * edge);
    return l;
  }

  const int32_t mode = settings.OSDArtMode;
  if (mode == 3 || (mode != 2 && aH == tH)) {
    // A square as high as the text, whatever the image's proportions.
    l.art = {edge, edge, tH, tH};
    l.text = {tH + edge + gap, edge, tW, tH};
    l.width = Truncate(tW + tH + 2 * edge + gap);
    l.height = Truncate(tH + 2 * edge);
    return l;
  }

  if (mode == 2) {
    double s = settings.OSDArtConstSize / std::min(aW, aH);
    if (aH * s < tH) s = tH / aH;
    l = ArtBesideText(aW, aH, s, tW, px);
    l.width = Truncate(tW + aW * s + 2 * edge + gap);
    const int32_t h0 = Truncate(std::max(aH * s, tH) + 2 * edge);
    l.height = Truncate(h0 + aW * s * 0.5);
    return l;
  }

  // Mode 1 (and any unknown mode): toward the text height, within the two percentages.
  if (aH < tH) {
    const double s = std::min(tH / aH, (100.0 + settings.OSDArtScaleMax) / 100.0);
    l = ArtBesideText(aW, aH, s, tW, px);
    l.width = Truncate(tW + aW * s + 2 * edge + gap);
    l.height = Truncate(tH + 2 * edge);
  } else {
    const double s = std::max(tH / aH, (100.0 - settings.OSDArtScaleMin) / 100.0);
    l = ArtBesideText(aW, aH, s, tW, px);
    l.width = Truncate(aW * s + tW + 2 * edge + gap);
    l.height = Truncate(aH * s + 2 * edge);
  }
  return l;
}

}  // namespace plk
