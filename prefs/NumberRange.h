#pragma once
// The ranges the settings pages bring their number boxes into, in the units each box shows: the
// settings' own ranges (common/SettingFields.h), through the few boxes that show a field other
// than as it is stored.
#include <cstddef>
#include <cstdint>

#include "common/SettingFields.h"

namespace plk {

// Display time: stored in milliseconds, shown in whole seconds.
constexpr int32_t ShownShowTime(int32_t milliseconds) { return milliseconds / 1000; }
constexpr int32_t StoredShowTime(int32_t seconds) { return seconds * 1000; }

// Art scaling between two percentages: the lower is shown as 100 - OSDArtScaleMin, the upper as
// 100 + OSDArtScaleMax.
constexpr int32_t ShownLowerArtPercent(int32_t artScaleMin) { return 100 - artScaleMin; }
constexpr int32_t StoredArtScaleMin(int32_t lowerPercent) { return 100 - lowerPercent; }
constexpr int32_t ShownUpperArtPercent(int32_t artScaleMax) { return 100 + artScaleMax; }
constexpr int32_t StoredArtScaleMax(int32_t upperPercent) { return upperPercent - 100; }

// A stored field's range as its box shows it.
constexpr NumberRange BoxRange(size_t offset) { return SettingAt(offset).range; }

constexpr NumberRange kVertRange = BoxRange(offsetof(Settings, OSDVert));
constexpr NumberRange kHorizRange = BoxRange(offsetof(Settings, OSDHoriz));
constexpr NumberRange kAlphaRange = BoxRange(offsetof(Settings, OSDAlpha));
constexpr NumberRange kBorderRange = BoxRange(offsetof(Settings, OSDBorderSize));
constexpr NumberRange kMaxWidthRange = BoxRange(offsetof(Settings, OSDMaxWidth));
constexpr NumberRange kArtSizeRange = BoxRange(offsetof(Settings, OSDArtConstSize));
constexpr NumberRange kVolumeStepRange = BoxRange(offsetof(Settings, VolumeChangeInt));
constexpr NumberRange kShowTimeRange{ShownShowTime(BoxRange(offsetof(Settings, InfoShowTime)).low),
                                     ShownShowTime(BoxRange(offsetof(Settings, InfoShowTime)).high)};
constexpr NumberRange kUpperArtRange{ShownUpperArtPercent(BoxRange(offsetof(Settings, OSDArtScaleMax)).low),
                                     ShownUpperArtPercent(BoxRange(offsetof(Settings, OSDArtScaleMax)).high)};
constexpr NumberRange kLowerArtRange{ShownLowerArtPercent(BoxRange(offsetof(Settings, OSDArtScaleMin)).high),
                                     ShownLowerArtPercent(BoxRange(offsetof(Settings, OSDArtScaleMin)).low)};

// Text boxes: how many characters a page takes from each.
constexpr int kLayoutTextLimit = 510;   // OSDFormat
constexpr int kShortTextLimit = 62;     // iTunesTitle, CSIFormat, QuickPlaylist

}  // namespace plk
