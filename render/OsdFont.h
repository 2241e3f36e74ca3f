#pragma once
// The displays' font: the configured family, or the platform's generic sans-serif family when the
// configured one is not installed or cannot take the style.
#include <memory>

#include "render/DisplayScale.h"
#include "common/win/GdiplusInclude.h"

namespace plk {

// A font of `face` at `points` points with GDI+ style flags `style` (1 bold, 2 italic,
// 4 underline, 8 strike-out); from the generic sans-serif family instead when `face` is not
// installed or lacks the style. Null when the chosen family gives no font: the caller then tells
// the user and makes do with CreateGenericFont.
std::unique_ptr<Gdiplus::Font> CreateFontWithFallback(const wchar_t* face, float points, int style);

// The size in points that draws `points` points at the scale's DPI on `measure`, whose points are
// those of the system's DPI: the same number on the monitor of the system's DPI.
float FontPointsForMonitor(int32_t points, DisplayScale scale, Gdiplus::Graphics& measure);

// The generic sans-serif family's font of that size and style; null when there is none.
std::unique_ptr<Gdiplus::Font> CreateGenericFont(float points, int style);

}  // namespace plk
