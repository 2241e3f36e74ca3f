#pragma once
// The display's opacity: its full value from OSDAlpha, and the steps of the fade-in and the
// fade-out, which move one shared fade level by 20 every 25 ms.
#include <cstdint>

namespace plk {

constexpr int32_t kFadeStep = 20;
constexpr unsigned kFadeIntervalMs = 25;

// (100 - OSDAlpha) / 100 x 255: what the fade-in aims at.
double FullOpacity(int32_t osdAlpha);

// The full opacity as a picture is applied with it (truncated).
int32_t AppliedOpacity(int32_t osdAlpha);

// The fade level as a window alpha (0 to 255 whatever the level).
uint8_t OpacityByte(int32_t level);

// What one timer tick asks of the window, in order: apply each opacity listed, then stop the
// tick's timer and/or hide the window.
struct FadeTick {
  int32_t opacities[2] = {-1, -1};  // -1: none
  bool stopTimer = false;
  bool hideWindow = false;
};

// One fade-in step toward the full opacity as applied: the level moves up by a step (never past
// it) and is applied. Updates fadeLevel.
FadeTick FadeInTick(int32_t& fadeLevel, int32_t osdAlpha);

// One fade-out step toward 0; the last one hides the window. Updates fadeLevel.
FadeTick FadeOutTick(int32_t& fadeLevel);

}  // namespace plk
