#include "render/OsdFont.h"

namespace plk {

namespace {

std::unique_ptr<Gdiplus::Font> MakeFont(const Gdiplus::FontFamily* family, float points, int style) {
  // Null under Wine when no fonts are installed; calls on a null family would crash.
  if (!family || family->GetLastStatus() != Gdiplus::Ok) return nullptr;
  auto font = std::make_unique<Gdiplus::Font>(family, points, style, Gdiplus::UnitPoint);
  if (font->GetLastStatus() != Gdiplus::Ok || !font->IsAvailable()) return nullptr;
  return font;
}

}  // namespace

float FontPointsForMonitor(int32_t points, DisplayScale scale, Gdiplus::Graphics& measure) {
  const Gdiplus::REAL contextDpi = measure.GetDpiY();
  if (contextDpi <= 0 || static_cast<int32_t>(contextDpi) == scale.dpi) return static_cast<float>(points);
  return static_cast<float>(points * scale.dpi / contextDpi);
}

std::unique_ptr<Gdiplus::Font> CreateGenericFont(float points, int style) {
  return MakeFont(Gdiplus::FontFamily::GenericSansSerif(), points, style);
}

std::unique_ptr<Gdiplus::Font> CreateFontWithFallback(const wchar_t* face, float points, int style) {
  const Gdiplus::FontFamily family(face);
  const bool usable = family.GetLastStatus() == Gdiplus::Ok && family.IsAvailable() &&
                      family.IsStyleAvailable(style);
  return MakeFont(usable ? &family : Gdiplus::FontFamily::GenericSansSerif(), points, style);
}

}  // namespace plk
