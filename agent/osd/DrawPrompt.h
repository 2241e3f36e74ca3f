#pragma once
// Draws one picture of the input prompt: the title in bold in its frame, then the lines, the
// highlighted one in inverse colours, on the display's panel in the display's font and colours.
#include <windows.h>

#include <memory>
#include <string>

#include "agent/osd/LayoutPrompt.h"
#include "agent/osd/PromptItem.h"
#include "common/Settings.h"
#include "common/win/GdiplusInclude.h"

namespace plk {

struct PromptPicture {
  std::unique_ptr<Gdiplus::Bitmap> bitmap;  // layout.width by layout.height
  PromptLayout layout;
  // The configured font could not be made, not even from the generic family by its name; the
  // picture is in the generic family. The caller tells the user.
  bool fontFailed = false;
};

// The prompt's regular and bold font, made for one font setting and kept while it holds: every
// key press draws the prompt anew.
struct PromptFonts {
  std::wstring madeFor;  // face and size in points at the monitor
  std::unique_ptr<Gdiplus::Font> regular;
  std::unique_ptr<Gdiplus::Font> bold;
  bool failed = false;   // the configured family gave no font; these are the generic family's
};

// The number and choice lines first take their display form. `measureDc` is the context the
// texts are measured on (the prompt window's); `scale` is that of the prompt's monitor, at which
// margins, panel and frames are drawn; `fonts` are made again when the settings' font or the
// scale differs from theirs. The title and lines are drawn cut to fit a window at most maxWidth
// wide (the work area's width).
PromptPicture DrawPrompt(const Settings& settings, const std::wstring& title, PromptItem* items, int32_t itemCount,
                         int32_t selection, HDC measureDc, PromptFonts& fonts, DisplayScale scale = {},
                         int32_t maxWidth = INT32_MAX / 4);

}  // namespace plk
