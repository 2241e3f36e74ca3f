#include "agent/osd/DrawPrompt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/DisplayLines.h"
#include "render/GdiplusValues.h"
#include "render/OsdFont.h"

namespace plk {

namespace {

using Gdiplus::REAL;

// A line is measured at most this long; the rest could never fit on a screen.
constexpr size_t kMaxPromptLineLength = 4096;

// Filled and framed areas lie on whole pixels (a height rounded as the fill would cover it),
// which also spares GDI+ its slower path for fractional rectangles.
Gdiplus::Rect ToRect(const OsdRectF& r) {
  return {static_cast<INT>(r.x), static_cast<INT>(r.y), static_cast<INT>(r.width),
          static_cast<INT>(std::lround(r.height))};
}

MeasuredText Measure(Gdiplus::Graphics& g, const std::wstring& text, const Gdiplus::Font* font) {
  if (!font) return {};
  // An empty line (a tag not typed yet) still takes a line's height, so that the user sees the
  // highlighted place the typing goes to.
  if (text.empty()) return {0, font->GetHeight(&g)};
  Gdiplus::RectF box;  // a measure that fails leaves it empty: the line gets no room, nothing worse
  g.MeasureString(text.c_str(), static_cast<INT>(text.size()), font, Gdiplus::PointF(0, 0), &box);
  return {box.Width, box.Height};
}

void MakeFonts(const Settings& s, REAL points, PromptFonts& fonts) {
  const std::wstring madeFor = std::wstring(s.OSDFontFace) + L'|' + std::to_wstring(points);
  if (fonts.regular && fonts.madeFor == madeFor) return;
  fonts.madeFor = madeFor;
  fonts.regular = CreateFontWithFallback(s.OSDFontFace, points, Gdiplus::FontStyleRegular);
  fonts.bold = CreateFontWithFallback(s.OSDFontFace, points, Gdiplus::FontStyleBold);
  fonts.failed = !fonts.regular;
  if (fonts.failed) {
    fonts.regular = CreateGenericFont(points, Gdiplus::FontStyleRegular);
    fonts.bold = CreateGenericFont(points, Gdiplus::FontStyleBold);
  }
}

}  // namespace

PromptPicture DrawPrompt(const Settings& s, const std::wstring& title, PromptItem* items, int32_t itemCount,
                         int32_t selection, HDC measureDc, PromptFonts& fonts, DisplayScale scale,
                         int32_t maxWidth) {
  PromptPicture picture;
  Gdiplus::Graphics measure(measureDc);

  MakeFonts(s, FontPointsForMonitor(s.OSDFontPoint, scale, measure), fonts);
  picture.fontFailed = fonts.failed;
  const Gdiplus::Font* regular = fonts.regular.get();
  const Gdiplus::Font* titleFont = fonts.bold ? fonts.bold.get() : regular;

  // What is drawn is cut with the ellipsis to the width the work area leaves (a playlist or tag
  // can be as long as the player lets it be); the items keep their whole text.
  const double room = std::max(0, maxWidth - 41);
  const auto fit = [&](const std::wstring& text, const Gdiplus::Font* font) {
    const std::wstring head = text.size() > kMaxPromptLineLength ? text.substr(0, kMaxPromptLineLength) : text;
    return FitLineToWidth(head, room, [&](const std::wstring& t) { return Measure(measure, t, font).width; });
  };
  const std::wstring shownTitle = fit(title, titleFont);
  const MeasuredText titleSize = Measure(measure, shownTitle, titleFont);
  std::vector<std::wstring> shown;
  std::vector<MeasuredText> lineSizes;
  lineSizes.reserve(static_cast<size_t>(itemCount > 0 ? itemCount : 0));
  for (int32_t i = 0; i < itemCount; ++i) {
    PromptItem& item = items[i];
    if (item.kind == kPromptNumber || item.kind == kPromptChoice) item.text = PromptDisplayForm(item);
    shown.push_back(fit(item.text, regular));
    lineSizes.push_back(Measure(measure, shown.back(), regular));
  }
  picture.layout = LayoutPrompt(titleSize, lineSizes, scale);
  const PromptLayout& l = picture.layout;

  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);

  picture.bitmap = std::make_unique<Gdiplus::Bitmap>(l.width, l.height, PixelFormat32bppPARGB);
  Gdiplus::Graphics g(picture.bitmap.get());
  // GDI+ answers each call below with a status: one that fails leaves its part of the picture blank
  // and the next drawing makes it again; a picture not made at all is what the caller checks.
  SetPictureQuality(g);
  g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);

  Gdiplus::SolidBrush background(ColorOf(s.OSDBkColorRef, 255));
  Gdiplus::SolidBrush textBrush(ColorOf(s.OSDColorRef, 255));
  Gdiplus::Pen borderPen(ColorOf(s.OSDBorderColor, 255), static_cast<REAL>(scale.WholePx(1)));

  // A new bitmap is clear already, so the panel is the first thing drawn. Both frames are always
  // there: the prompt's border does not follow the display's border settings.
  g.FillRectangle(&background, ToRect(l.panel));
  g.DrawRectangle(&borderPen, ToRect(l.panel));
  g.DrawRectangle(&borderPen, ToRect(l.titleFrame));

  if (titleFont)
    g.DrawString(shownTitle.c_str(), static_cast<INT>(shownTitle.size()), titleFont, ToRectF(l.title), &format,
                 &textBrush);
  for (int32_t i = 0; i < itemCount && regular; ++i) {
    const Gdiplus::RectF rect = ToRectF(l.lines[static_cast<size_t>(i)]);
    const std::wstring& text = shown[static_cast<size_t>(i)];
    if (i == selection) {
      g.FillRectangle(&textBrush, ToRect(l.lines[static_cast<size_t>(i)]));
      g.DrawString(text.c_str(), static_cast<INT>(text.size()), regular, rect, &format, &background);
    } else {
      g.DrawString(text.c_str(), static_cast<INT>(text.size()), regular, rect, &format, &textBrush);
    }
  }
  return picture;
}

}  // namespace plk
