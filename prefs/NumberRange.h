#pragma once
// The ranges the settings pages bring their number boxes into, and the few boxes that show a
// field other than as it is stored.
#include <cstdint>

namespace plk {

struct NumberRange {
  int32_t low;
  int32_t high;

  // A box's value as GetDlgItemInt reads it without sign (0 for text that is not a number).
  int32_t Fit(uint32_t value) const {
    if (value > static_cast<uint32_t>(high)) return high;
    const int32_t number = static_cast<int32_t>(value);
    return number < low ? low : number;
  }
};

constexpr NumberRange kPercentRange{0, 100};          // positions, transparency, lower art percentage
constexpr NumberRange kBorderRange{0, 10};            // border width in pixels
constexpr NumberRange kMaxWidthRange{100, 2000};      // width limit in pixels
constexpr NumberRange kShowTimeRange{0, 10};          // display time in whole seconds
constexpr NumberRange kUpperArtRange{100, 200};       // upper art percentage
constexpr NumberRange kArtSizeRange{1, 500};          // fixed art size in pixels
constexpr NumberRange kVolumeStepRange{1, 25};        // volume change percentage

// Display time: stored in milliseconds, shown in whole seconds.
inline int32_t ShownShowTime(int32_t milliseconds) { return milliseconds / 1000; }
inline int32_t StoredShowTime(int32_t seconds) { return seconds * 1000; }

// Art scaling between two percentages: the lower is shown as 100 - OSDArtScaleMin, the upper as
// 100 + OSDArtScaleMax.
inline int32_t ShownLowerArtPercent(int32_t artScaleMin) { return 100 - artScaleMin; }
inline int32_t StoredArtScaleMin(int32_t lowerPercent) { return 100 - lowerPercent; }
inline int32_t ShownUpperArtPercent(int32_t artScaleMax) { return 100 + artScaleMax; }
inline int32_t StoredArtScaleMax(int32_t upperPercent) { return upperPercent - 100; }

// Text boxes: how many characters a page takes from each.
constexpr int kLayoutTextLimit = 510;   // OSDFormat
constexpr int kShortTextLimit = 62;     // iTunesTitle, CSIFormat, QuickPlaylist

}  // namespace plk
