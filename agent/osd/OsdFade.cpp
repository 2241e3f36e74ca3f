#include "agent/osd/OsdFade.h"

namespace plk {

double FullOpacity(int32_t osdAlpha) { return (100 - osdAlpha) / 100.0 * 255; }

int32_t AppliedOpacity(int32_t osdAlpha) { return static_cast<int32_t>(FullOpacity(osdAlpha)); }

uint8_t OpacityByte(int32_t level) {
  if (level < 0) return 0;
  if (level > 255) return 255;
  return static_cast<uint8_t>(level);
}

FadeTick FadeInTick(int32_t& fadeLevel, int32_t osdAlpha) {
  const double target = FullOpacity(osdAlpha);
  FadeTick t;
  if (target > fadeLevel) {
    t.opacities[0] = fadeLevel;
    fadeLevel += kFadeStep;
  } else if (target < fadeLevel) {
    fadeLevel = static_cast<int32_t>(target);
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
