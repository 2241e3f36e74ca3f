#pragma once
// The display's settings as it uses them: a hand-edited config.xml may hold any number, and the
// display brings each into the range it can show (the file keeps what it holds). The ranges are
// the settings' own (common/SettingFields.h), the same the settings tool's boxes use.
#include "common/Settings.h"

namespace plk {

// A copy of the settings with every field whose row says the display clamps it within its row's
// range (the display time, the positions, the transparency, the border, the width limit, the
// art's sizes, the font size and the alignment), and OSDFontStyle only its four flags.
// Everything else is unchanged.
Settings WithinDisplayRanges(const Settings& settings);

}  // namespace plk
