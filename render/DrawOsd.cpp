#include "render/DrawOsd.h"

#include <algorithm>
#include <cmath>

#include "render/ArtDimensions.h"
#include "render/DisplayLines.h"
#include "render/GdiplusValues.h"
#include "render/OsdFont.h"
#include "render/ResampleArt.h"
#include "render/ScaledArt.h"
#include "render/WidthRules.h"
#include "common/DiagnosticsLog.h"
#include "common/FileBytes.h"

namespace plk {

namespace {

using Gdiplus::REAL;

// A line is measured at most this long (a track field is cut to less already); the rest could
// never fit on a screen.
constexpr size_t kMaxLineLength = 4096;

Gdiplus::StringAlignment AlignmentOf(int32_t justify) {
  switch (justify) {
    case 1: return Gdiplus::StringAlignmentCenter;
    case 2: return Gdiplus::StringAlignmentFar;
    default: return Gdiplus::StringAlignmentNear;
  }
}

// One line in its own box, centred in it vertically. The ellipsis of a cut line is our own, so
// GDI+ trims nothing.
void SetLineFormat(Gdiplus::StringFormat& format, int32_t justify) {
  format.SetAlignment(AlignmentOf(justify));
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingNone);
  format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
}

// The box a line is drawn in: the line's band of the text rectangle, widened on the side away
// from the alignment so that a line measured to exactly the rectangle's width is never trimmed
// or dropped by GDI+ (the text rectangle's clip still bounds it). No line moves by it.
Gdiplus::RectF LineBox(const Gdiplus::RectF& text, REAL top, REAL lineHeight, int32_t justify) {
  Gdiplus::RectF box(text.X, top, text.Width, lineHeight);
  const REAL room = lineHeight;
  box.Width += room;
  if (justify == 1) box.X -= room / 2;
  if (justify == 2) box.X -= room;
  return box;
}

// The cover, unless its header states no size or one above what may be decoded: a decoder takes
// four bytes a pixel whatever the file's size, so the size is known before any decoder sees it.
// A large cover is decoded scaled (ScaledArt.h).
std::unique_ptr<Gdiplus::Bitmap> LoadArt(const std::wstring& path) {
  if (path.empty()) return nullptr;
  std::string head;
  if (!ReadFileHead(path, kArtHeadBytes, head)) {
    LogEvent(LogLevel::Warning, "osd", "art-unreadable", FormatText(L"the cover %ls cannot be read: left out", path.c_str()));
    return nullptr;
  }
  ArtDimensions size;
  if (!ReadArtDimensions(head, size)) {
    LogEvent(LogLevel::Warning, "osd", "art-unknown-kind",
             FormatText(L"the cover %ls is no picture of a known kind: left out", path.c_str()));
    return nullptr;
  }
  const ArtDecodePlan plan = PlanArtDecode(size);
  if (plan.kind == ArtDecodePlan::LeftOut) {
    LogEvent(LogLevel::Warning, "osd", "art-too-large",
             FormatText(L"the cover is %lld x %lld pixels, more than the display decodes: left out",
                        static_cast<long long>(size.width), static_cast<long long>(size.height)));
    return nullptr;
  }
  if (plan.kind == ArtDecodePlan::Scaled) {
    std::unique_ptr<Gdiplus::Bitmap> scaled = DecodeArtScaled(path, plan.width, plan.height);
    if (!scaled)
      LogEvent(LogLevel::Warning, "osd", "art-undecodable",
               FormatText(L"the cover %ls (%lld x %lld pixels) cannot be decoded scaled: left out", path.c_str(),
                          static_cast<long long>(size.width), static_cast<long long>(size.height)));
    else
      LogEvent(LogLevel::Info, "osd", "cover-decoded-smaller", FormatText(L"the cover (%lld x %lld pixels) decoded at %d x %d", static_cast<long long>(size.width),
           static_cast<long long>(size.height), static_cast<int>(plan.width), static_cast<int>(plan.height)));
    return scaled;
  }
  auto image = std::make_unique<Gdiplus::Bitmap>(path.c_str());
  if (image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0 || image->GetHeight() == 0) {
    LogEvent(LogLevel::Warning, "osd", "cover-not-decoded", FormatText(L"the cover %ls cannot be decoded: left out", path.c_str()));
    return nullptr;
  }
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

OsdPicture DrawOsd(const Settings& settings, const std::wstring& text, bool trackDisplay,
                   const std::wstring& artPath, HDC measureDc, DisplayScale scale, const OsdRoom& room) {
  std::unique_ptr<Gdiplus::Bitmap> art;
  if (trackDisplay && settings.OSDShowArt) art = LoadArt(artPath);
  return DrawOsd(settings, text, trackDisplay, art.get(), measureDc, scale, room);
}

OsdPicture DrawOsd(const Settings& settings, const std::wstring& text, bool trackDisplay,
                   Gdiplus::Bitmap* art, HDC measureDc, DisplayScale scale, const OsdRoom& room) {
  OsdPicture picture;
  Gdiplus::Graphics measure(measureDc);
  const Settings s = ScaleDisplaySettings(settings, scale);

  if (!trackDisplay || !s.OSDShowArt) art = nullptr;
  const double aW = art ? scale.Px(art->GetWidth()) : 0;
  const double aH = art ? scale.Px(art->GetHeight()) : 0;

  // The context measures points at the system's DPI; a monitor at another one gets its own.
  const auto points = static_cast<REAL>(FontPointsForMonitor(s.OSDFontPoint, scale, measure));
  std::unique_ptr<Gdiplus::Font> font = CreateFontWithFallback(s.OSDFontFace, points, s.OSDFontStyle);
  if (!font) {
    picture.fontFailed = true;
    font = CreateGenericFont(points, s.OSDFontStyle);
  }

  // Line by line: every line is measured and drawn on its own, as high as the font's line, so a
  // blank line keeps its height and a cut line loses none after it.
  picture.lines = SplitDisplayLines(text);
  const MeasureLineWidth lineWidth = [&](const std::wstring& line) -> double {
    if (!font || line.empty()) return 0;
    Gdiplus::RectF box;  // a measure that fails leaves it empty: the line counts as narrow, nothing worse
    measure.MeasureString(line.c_str(), static_cast<INT>(line.size()), font.get(), Gdiplus::PointF(0, 0), &box);
    return box.Width;
  };
  const double lineHeight = font ? font->GetHeight(&measure) : 0;
  // Within the room before anything is laid out: as many lines as fit below each other, each at
  // most as wide as the room leaves.
  const auto maxLines = static_cast<size_t>(MaxTextLines(room, lineHeight, scale));
  if (picture.lines.size() > maxLines) picture.lines.resize(maxLines);
  for (std::wstring& line : picture.lines) {
    if (line.size() > kMaxLineLength) line = line.substr(0, kMaxLineLength);
    line = FitLineToWidth(line, MaxTextWidth(room, scale), lineWidth);
  }
  const auto widestLine = [&] {
    double widest = 0;
    for (const std::wstring& line : picture.lines) widest = std::max(widest, lineWidth(line));
    return widest;
  };
  TextSize size{widestLine(), lineHeight * static_cast<double>(picture.lines.size())};

  picture.layout = LayoutOsd(s, aW, aH, size.width, size.height, scale);
  if (trackDisplay && s.OSDUseMaxWidth) {
    ApplyWidthRules(s, aW, aH, size, picture.layout, [&](double boxWidth, double boxHeight) {
      for (std::wstring& line : picture.lines) line = FitLineToWidth(line, boxWidth, lineWidth);
      return TextSize{widestLine(), boxHeight};
    }, scale);
  }
  const OsdLayout fitted = FitOsdLayout(picture.layout, size.width, size.height, room, scale);
  if (fitted.text.width < picture.layout.text.width) {
    for (std::wstring& line : picture.lines) line = FitLineToWidth(line, fitted.text.width, lineWidth);
  }
  picture.layout = fitted;
  const OsdLayout& l = picture.layout;

  picture.bitmap = std::make_unique<Gdiplus::Bitmap>(l.width, l.height, PixelFormat32bppPARGB);
  if (picture.bitmap->GetLastStatus() != Gdiplus::Ok) return picture;
  Gdiplus::Graphics g(picture.bitmap.get());
  // GDI+ answers each call below with a status: one that fails leaves its part of the picture blank
  // and the next drawing makes it again; a picture not made at all is what the caller checks.
  SetPictureQuality(g);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);

  Gdiplus::SolidBrush background(ColorOf(s.OSDBkColorRef, 255));
  Gdiplus::SolidBrush textBrush(ColorOf(s.OSDColorRef, 255));
  Gdiplus::SolidBrush borderBrush(ColorOf(s.OSDBorderColor, 255));
  Gdiplus::Pen borderPen(&borderBrush, static_cast<REAL>(s.OSDBorderSize));

  // A new bitmap is clear already: filling it with the background colour at alpha 0 would change
  // no pixel, so the panel is the first thing drawn.
  if (!s.OSDOutlineMode) {
    const int inset = scale.WholePx(kOsdPanelInset);
    g.FillRectangle(&background, inset, inset, l.width - 2 * inset, l.height - 2 * inset);
    if (s.OSDBorderSize > 0 && s.OSDUseBorder)
      g.DrawRectangle(&borderPen, inset, inset, l.width - 2 * inset, l.height - 2 * inset);
  }

  g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
  Gdiplus::StringFormat format;
  SetLineFormat(format, s.OSDTextJustify);
  // A text squeezed to no width by the width limit is left out rather than drawn unbounded.
  if (font && l.text.width > 0) {
    const Gdiplus::RectF textRect = ToRectF(l.text);
    const auto height = static_cast<REAL>(lineHeight);
    // The lines as one block centred in the text rectangle (which is as high as the art, or cuts
    // a text higher than it).
    REAL top = textRect.Y + (textRect.Height - height * static_cast<REAL>(picture.lines.size())) / 2;
    Gdiplus::FontFamily family;
    font->GetFamily(&family);
    // The outline's letters as large as the drawn ones: a path takes its size as an em height in
    // pixels, the font has it in points.
    const int style = font->GetStyle();
    const REAL emPixels = static_cast<REAL>(font->GetHeight(&g) * family.GetEmHeight(style) /
                                            std::max<UINT16>(1, family.GetLineSpacing(style)));
    // Winding, so that letters built of overlapping contours fill whole.
    Gdiplus::GraphicsPath path(Gdiplus::FillModeWinding);
    g.SetClip(textRect);
    for (const std::wstring& line : picture.lines) {
      const Gdiplus::RectF box = LineBox(textRect, top, height, s.OSDTextJustify);
      top += height;
      if (line.empty()) continue;
      const auto length = static_cast<INT>(line.size());
      if (s.OSDOutlineMode) {
        Gdiplus::GraphicsPath linePath(Gdiplus::FillModeWinding);
        // A face with no outlines (bitmap-only) gives an empty path: its letters can only be drawn.
        if (linePath.AddString(line.c_str(), length, &family, style, emPixels, box, &format) == Gdiplus::Ok &&
            linePath.GetPointCount() > 0) {
          path.AddPath(&linePath, FALSE);
          continue;
        }
      }
      g.DrawString(line.c_str(), length, font.get(), box, &format, &textBrush);
    }
    if (s.OSDOutlineMode && path.GetPointCount() > 0) {
      // The border is stroked under the fill, twice as wide as set: the half outside the letters
      // is the border, the letters keep their colour and shape whatever its width.
      if (s.OSDUseBorder && s.OSDBorderSize > 0) {
        Gdiplus::Pen under(&borderBrush, static_cast<REAL>(2 * s.OSDBorderSize));
        under.SetLineJoin(Gdiplus::LineJoinRound);
        g.DrawPath(&under, &path);
      }
      g.FillPath(&textBrush, &path);
    }
    g.ResetClip();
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
