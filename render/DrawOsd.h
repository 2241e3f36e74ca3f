#pragma once
// Draws one display picture: measures the text line by line, lays text and art out, applies the width rules
// of track displays, and paints panel, border, text (plain or outlined) and art into a 32-bit
// premultiplied bitmap with per-pixel alpha. Where the picture goes on the screen is the caller's.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "render/FitOsdLayout.h"
#include "render/LayoutOsd.h"
#include "common/Settings.h"
#include "common/win/GdiplusInclude.h"

namespace plk {

struct OsdPicture {
  std::unique_ptr<Gdiplus::Bitmap> bitmap;  // layout.width by layout.height
  OsdLayout layout;
  // The lines as drawn, top to bottom: a line cut by the width limit ends in the ellipsis.
  std::vector<std::wstring> lines;
  // No font of the configured kind could be made; the text is in the generic family if any. The
  // caller tells the user.
  bool fontFailed = false;
};

// No bound: for pictures that are not put on a screen.
constexpr OsdRoom kUnboundedRoom{INT32_MAX / 4, INT32_MAX / 4};

// `measureDc` is the context the text is measured on (the display window's); `scale` is that of the
// monitor the picture goes to, and every pixel measure of the picture, the art's own size among
// them, is drawn at it. Art comes from the image file `artPath` only for a track display with
// OSDShowArt on; an empty or unreadable path, or a picture above the pixel budget
// (ArtDimensions.h), means no art (logged). The picture fits in `room` (the display's work area):
// lines are cut with the ellipsis, lines that do not fit below each other are left out, and the
// art is scaled down (FitOsdLayout.h).
OsdPicture DrawOsd(const Settings& settings, const std::wstring& text, bool trackDisplay,
                   const std::wstring& artPath, HDC measureDc, DisplayScale scale = {},
                   const OsdRoom& room = kUnboundedRoom);
// The same with the art as an image already in memory (null: no art), for a track display;
// OSDShowArt still decides whether it is drawn.
OsdPicture DrawOsd(const Settings& settings, const std::wstring& text, bool trackDisplay, Gdiplus::Bitmap* art,
                   HDC measureDc, DisplayScale scale = {}, const OsdRoom& room = kUnboundedRoom);

}  // namespace plk
