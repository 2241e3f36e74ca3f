#pragma once
// What the display's Win32 tests share: GDI+ for the whole run, default settings with a readable
// font, pixel reading and a solid-colour image file.
#include <windows.h>

#include <cstdint>
#include <string>

#include "common/Settings.h"
#include "common/win/GdiplusInclude.h"

namespace plk {

Settings DisplaySettings();

// Non-premultiplied 0xAARRGGBB of one pixel.
uint32_t PixelAt(Gdiplus::Bitmap& bitmap, int x, int y);

inline uint8_t AlphaOf(uint32_t argb) { return static_cast<uint8_t>(argb >> 24); }
inline uint32_t RgbOf(uint32_t argb) { return argb & 0xFFFFFF; }

// Checks that `hwnd` is a display window as the display thread creates it: of that class and title,
// a hidden click-through layered tool popup of 300 by 30 at the origin, top-most or not.
void ExpectNewDisplayWindow(HWND hwnd, const wchar_t* className, const wchar_t* title, bool topMost);

// A w by h PNG of one opaque colour (0xRRGGBB) in the temporary folder; returns its path.
std::wstring WriteSolidImage(const wchar_t* name, int w, int h, uint32_t rgb);

}  // namespace plk
