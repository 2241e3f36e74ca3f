#pragma once
// The display pages' picture: the display as the agent would draw it with the settings on the
// page (saved or not), for a sample track with a sample cover, over a neutral backdrop, scaled
// down to fit the picture control when it is larger. Drawn by the agent's own renderer.
#include <windows.h>

#include <string>

#include "common/Settings.h"

namespace plk {

// The text of the layout template for the sample track.
std::wstring PreviewText(const Settings& settings);

// Draws the preview at the control's size and puts it into the control (a static with
// SS_BITMAP), freeing the picture it showed before.
void ShowDisplayPreview(HWND control, const Settings& settings);

// Frees the control's picture; before the control goes.
void FreeDisplayPreview(HWND control);

}  // namespace plk
