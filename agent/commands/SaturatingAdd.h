#pragma once
// Sums of a player's reading and a step from the settings (volume, position): any value can come
// from config.xml or from the player, so the sum is held at the ends of the 32-bit range instead
// of wrapping round (a huge volume step would otherwise turn Volume Up into silence).
#include <cstdint>
#include <limits>

namespace plk {

constexpr int32_t SaturatingAdd(int64_t value, int64_t step) {
  const int64_t sum = value + step;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace plk
