#include "agent/osd/DrawOsd.h"

#include <algorithm>
#include <cmath>

#include "agent/osd/OsdColor.h"
#include "agent/osd/OsdFont.h"
#include "agent/osd/ResampleArt.h"
#include "agent/osd/WidthRules.h"

namespace plk {

namespace {

using Gdiplus::REAL;

Gdiplus::RectF ToRectF(const OsdRectF& r) {
  return {static_cast<REAL>(r.x), static_cast<REAL>(r.y), static_cast<REAL>(r.width), static_cast<REAL>(r.height)};
}

Gdiplus::Color ColorOf(int32_t colorRef, BYTE alpha) {
  return Gdiplus::Color(static_cast<Gdiplus::ARGB>(ArgbFromColorRef(colorRef, alpha)));
}

Gdiplus::StringAlignment AlignmentOf(int32_t justify) {
  switch (justify) {
    case 1: return Gdiplus::StringAlignmentCenter;
    case 2: return Gdiplus::StringAlignmentFar;
    default: return Gdiplus::StringAlignmentNear;
  }
}

// One line, centred vertically, cut with an ellipsis where it does not fit.
void SetTextFormat(Gdiplus::StringFormat& format, int32_t justify) {
  format.SetAlignment(AlignmentOf(justify));
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
}

// CR LF as LF: both are one line break to GDI+, but Wine's draws the CR as a missing glyph.
std::wstring LineBreaksAsLf(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    out += text[i];
  }
  return out;
}

// The box the text is laid out in. Wine's GDI+ takes a line break only where the break character
// itself still fits in the box, and drops the lines after one that fills it: a text that is not
// cut gets room for it on the side away from its alignment, which moves no line.
Gdiplus::RectF LayoutBox(const Gdiplus::RectF& text, int32_t justify, bool cut, REAL room) {
  if (cut) return text;
  Gdiplus::RectF box = text;
  box.Width += room;
  if (justify == 1) box.X -= room / 2;
  if (justify == 2) box.X -= room;
  return box;
}

std::unique_ptr<Gdiplus::Bitmap> LoadArt(const std::wstring& path) {
  if (path.empty()) return nullptr;
  auto image = std::make_unique<Gdiplus::Bitmap>(path.c_str());
  if (image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0 || image->GetHeight() == 0) return nullptr;
  return image;
}

// The art at the size it takes in the display, on whole pixels, so that it is drawn unscaled.
std::unique_ptr<Gdiplus::Bitmap> ScaleArt(Gdiplus::Bitmap& art, INT width, INT height) {
  Gdiplus::Rect whole(0, 0, static_cast<INT>(art.GetWidth()), static_cast<INT>(art.GetHeight()));
  Gdiplus::BitmapData from{};
  if (art.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &from) != Gdiplus::Ok) return nullptr;
  auto scaled = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
  Gdiplus::Rect area(0, 0, width, height);
  Gdiplus::BitmapData to{};
  if (scaled->GetLastStatus() == Gdiplus::Ok &&
      scaled->LockBits(&area, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &to) == Gdiplus::Ok) {
    ResampleArt({static_cast<const uint32_t*>(from.Scan0), static_cast<int32_t>(from.Width),
                 static_cast<int32_t>(from.Height), from.Stride / 4},
                {static_cast<uint32_t*>(to.Scan0), width, height, to.Stride / 4});
    scaled->UnlockBits(&to);
  } else {
    scaled.reset();
  }
  art.UnlockBits(&from);
  return scaled;
}

}  // namespace

OsdPicture DrawOsd(const Settings& s, const std::wstring& shownText, bool trackDisplay, const std::wstring& artPath,
                   HDC measureDc) {
  const std::wstring text = LineBreaksAsLf(shownText);
  OsdPicture picture;
  Gdiplus::Graphics measure(measureDc);
  Gdiplus::StringFormat format;

  std::unique_ptr<Gdiplus::Bitmap> art;
  if (trackDisplay && s.OSDShowArt) art = LoadArt(artPath);
  const double aW = art ? art->GetWidth() : 0;
  const double aH = art ? art->GetHeight() : 0;

  const auto points = static_cast<REAL>(s.OSDFontPoint);
  std::unique_ptr<Gdiplus::Font> font = CreateFontWithFallback(s.OSDFontFace, points, s.OSDFontStyle);
  if (!font) {
    picture.fontFailed = true;
    font = CreateGenericFont(points, s.OSDFontStyle);
  }

  const auto length = static_cast<INT>(text.size());
  TextSize size;
  if (font) {
    Gdiplus::RectF box;
    measure.MeasureString(text.c_str(), length, font.get(), Gdiplus::PointF(0, 0), &box);
    size = {box.Width, box.Height};
  }
  const double fullWidth = size.width;

  SetTextFormat(format, s.OSDTextJustify);
  picture.layout = LayoutOsd(s, aW, aH, size.width, size.height);
  if (trackDisplay && s.OSDUseMaxWidth) {
    ApplyWidthRules(s, aW, aH, size, picture.layout, [&](double boxWidth, double boxHeight) {
      Gdiplus::RectF cut;
      const Gdiplus::RectF box(0, 0, static_cast<REAL>(boxWidth), static_cast<REAL>(boxHeight));
      if (font) measure.MeasureString(text.c_str(), length, font.get(), box, &format, &cut);
      return TextSize{cut.Width, cut.Height};
    });
  }
  const OsdLayout& l = picture.layout;

  picture.bitmap = std::make_unique<Gdiplus::Bitmap>(l.width, l.height, PixelFormat32bppPARGB);
  Gdiplus::Graphics g(picture.bitmap.get());
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  g.SetPageUnit(Gdiplus::UnitPixel);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);

  Gdiplus::SolidBrush background(ColorOf(s.OSDBkColorRef, 255));
  Gdiplus::SolidBrush textBrush(ColorOf(s.OSDColorRef, 255));
  Gdiplus::SolidBrush borderBrush(ColorOf(s.OSDBorderColor, 255));
  Gdiplus::Pen borderPen(&borderBrush, static_cast<REAL>(s.OSDBorderSize));

  // A new bitmap is clear already: filling it with the background colour at alpha 0 would change
  // no pixel, so the panel is the first thing drawn.
  if (!s.OSDOutlineMode) {
    const int inset = kOsdPanelInset;
    g.FillRectangle(&background, inset, inset, l.width - 2 * inset, l.height - 2 * inset);
    if (s.OSDBorderSize > 0 && s.OSDUseBorder)
      g.DrawRectangle(&borderPen, inset, inset, l.width - 2 * inset, l.height - 2 * inset);
  }

  g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
  SetTextFormat(format, s.OSDTextJustify);
  // A text squeezed to no width by the width limit is left out rather than drawn unbounded.
  if (font && l.text.width > 0) {
    const Gdiplus::RectF textRect = ToRectF(l.text);
    const Gdiplus::RectF box =
        LayoutBox(textRect, s.OSDTextJustify, l.text.width < fullWidth, font->GetHeight(&g));
    if (!s.OSDOutlineMode) {
      g.SetClip(textRect);
      g.DrawString(text.c_str(), length, font.get(), box, &format, &textBrush);
      g.ResetClip();
    } else {
      // The path takes the size number in the page unit, so the outline is OSDFontPoint pixels.
      Gdiplus::FontFamily family;
      font->GetFamily(&family);
      Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
      path.AddString(text.c_str(), length, &family, font->GetStyle(), points, box, &format);
      g.FillPath(&textBrush, &path);
      if (s.OSDUseBorder) {
        g.DrawPath(&borderPen, &path);
      } else {
        Gdiplus::Pen thin(ColorOf(s.OSDColorRef, 255), 1);
        g.DrawPath(&thin, &path);
      }
    }
  }

  if (art) {
    const INT width = std::max(1, static_cast<INT>(std::lround(l.art.width)));
    const INT height = std::max(1, static_cast<INT>(std::lround(l.art.height)));
    if (auto scaled = ScaleArt(*art, width, height))
      g.DrawImage(scaled.get(), Gdiplus::Rect(static_cast<INT>(l.art.x), static_cast<INT>(l.art.y), width, height));
  }
  return picture;
}

}  // namespace plk
