#pragma once
// Puts a finished picture on a layered display window with the configured transparency; shared
// by the output display and the input prompt.
#include <windows.h>

#include "agent/osd/LayeredPicture.h"
#include "common/Settings.h"

namespace plk {

// UpdateLayeredWindow at `position` with per-pixel alpha and the constant alpha of OSDAlpha.
BOOL ApplyBitmap(Gdiplus::Bitmap& bitmap, HWND window, POINT position, const Settings& settings);

}  // namespace plk
