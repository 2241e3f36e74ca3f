#pragma once
// The last rule of the display's layout: whatever the text, the cover's shape and the settings,
// the display fits in its monitor's work area. A layout that would not fit has its cover scaled
// down (its proportions kept) and its text box narrowed; a layout that fits is left as it is.
#include <cstdint>

#include "render/LayoutOsd.h"

namespace plk {

// The room the display has: the size of its monitor's work area.
struct OsdRoom {
  int32_t width = 0;
  int32_t height = 0;
};

// The widest a text may be, and the most lines it may have at that line height, for a display
// without art to fit in the room, with the margins at `scale`.
double MaxTextWidth(const OsdRoom& room, DisplayScale scale = {});
int MaxTextLines(const OsdRoom& room, double lineHeight, DisplayScale scale = {});

// Fits a layout made for a text of textWidth by textHeight (at most MaxTextLines lines) in the
// room. When the cover is higher than the room allows, or wider than leaves the text at least
// half the width it asks (or half the room), it is scaled down to that; the text sits beside it
// in a box as high as the higher of the two, narrowed to what is left. The caller cuts the
// lines to the text box's width. The margins are LayoutOsd's at `scale`, the one the layout was
// made at.
OsdLayout FitOsdLayout(const OsdLayout& layout, double textWidth, double textHeight, const OsdRoom& room,
                       DisplayScale scale = {});

}  // namespace plk
