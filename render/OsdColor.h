#pragma once
// The colours of the settings (COLORREF 0x00BBGGRR) as the drawing wants them (0xAARRGGBB).
#include <cstdint>

namespace plk {

constexpr uint32_t ArgbFromColorRef(int32_t colorRef, uint8_t alpha) {
  const uint32_t c = static_cast<uint32_t>(colorRef);
  return (static_cast<uint32_t>(alpha) << 24) | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

}  // namespace plk
