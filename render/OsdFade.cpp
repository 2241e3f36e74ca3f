#include "render/OsdFade.h"

namespace plk {

double FullOpacity(int32_t osdAlpha) { return (100 - osdAlpha) / 100.0 * 255; }

int32_t AppliedOpacity(int32_t osdAlpha) { return static_cast<int32_t>(FullOpacity(osdAlpha)); }

uint8_t OpacityByte(int32_t level) {
  if (level < 0) return 0;
  if (level > 255) return 255;
  return static_cast<uint8_t>(level);
}

FadeTick FadeInTick(int32_t& fadeLevel, int32_t osdAlpha) {
  const int32_t target = AppliedOpacity(osdAlpha);
  FadeTick t;
  if (fadeLevel < target) {
    // Stepped before it is applied, so that the first step already shows the display.
    fadeLevel += kFadeStep;
    if (fadeLevel >= target) {
      fadeLevel = target;
      t.stopTimer = true;
    }
    t.opacities[0] = fadeLevel;
  } else if (fadeLevel > target) {
    fadeLevel = target;
    t.opacities[0] = fadeLevel;
    t.stopTimer = true;
  } else {
    t.stopTimer = true;
  }
  return t;
}

FadeTick FadeOutTick(int32_t& fadeLevel) {
  FadeTick t;
  t.opacities[0] = fadeLevel;
  if (fadeLevel > kFadeStep) {
    fadeLevel -= kFadeStep;
  } else {
    fadeLevel = 0;
    t.opacities[1] = 0;
    t.hideWindow = true;
    t.stopTimer = true;
  }
  return t;
}

}  // namespace plk
