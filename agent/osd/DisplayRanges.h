#pragma once
// The display's settings as it uses them: a hand-edited config.xml may hold any number, and the
// display brings each into the range it can show (the file keeps what it holds).
#include <cstdint>

#include "common/Settings.h"

namespace plk {

// The ranges, where the settings tool offers none for a field, chosen so that every value gives a
// display that shows and hides.
constexpr int32_t kMaxInfoShowTimeMs = 10000;  // the tool's 0 to 10 seconds
constexpr int32_t kMinFontPoint = 1;
constexpr int32_t kMaxFontPoint = 72;          // the font dialog's largest; a few lines fit any screen
constexpr int32_t kMaxBorderSize = 10;
constexpr int32_t kMinMaxWidth = 100;
constexpr int32_t kMaxMaxWidth = 2000;
constexpr int32_t kMinArtConstSize = 1;
constexpr int32_t kMaxArtConstSize = 500;

// A copy of the settings with every display field within its range: InfoShowTime 0 to 10 s,
// OSDVert, OSDHoriz and OSDAlpha 0 to 100, OSDBorderSize 0 to 10, OSDMaxWidth 100 to 2000,
// OSDArtConstSize 1 to 500, OSDArtScaleMin and OSDArtScaleMax 0 to 100, OSDFontPoint 1 to 72,
// OSDTextJustify 0 to 2 and OSDFontStyle only its four flags. Everything else is unchanged.
Settings WithinDisplayRanges(const Settings& settings);

}  // namespace plk
