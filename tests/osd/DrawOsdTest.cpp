#include "render/DrawOsd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "render/DisplayLines.h"
#include "common/win/GdiHandles.h"
#include "tests/osd/OsdTestSupport.h"

namespace plk {
namespace {

constexpr uint32_t kPanel = 0x00FF40;   // default background 0x0040FF00
constexpr uint32_t kBorder = 0x0000FF;  // default border, blue
constexpr uint32_t kRed = 0xFF0000;

OsdPicture Draw(const Settings& s, const std::wstring& text, bool trackDisplay = false,
                const std::wstring& artPath = std::wstring()) {
  ScreenDC screen;
  OsdPicture p = DrawOsd(s, text, trackDisplay, artPath, screen.get());
  EXPECT_TRUE(p.bitmap);
  if (p.bitmap) {
    EXPECT_EQ(static_cast<UINT>(p.layout.width), p.bitmap->GetWidth());
    EXPECT_EQ(static_cast<UINT>(p.layout.height), p.bitmap->GetHeight());
  }
  return p;
}

bool Inside(const OsdRectF& r, int x, int y, int margin) {
  return x >= std::floor(r.x) - margin && x < std::ceil(r.x + r.width) + margin && y >= std::floor(r.y) - margin &&
         y < std::ceil(r.y + r.height) + margin;
}

// Checks every pixel outside the text and art rectangles: clear rim, border ring of `borderSize`
// pixels centred on the panel's edge (0: none), opaque panel colour within. Returns the number of
// pixels inside the text rectangle that are not panel-coloured.
int CheckPanelPicture(Gdiplus::Bitmap& bmp, const OsdLayout& l, int borderSize) {
  const int rim = 15 - borderSize / 2;
  int inked = 0, faults = 0;
  for (int y = 0; y < l.height; ++y) {
    for (int x = 0; x < l.width; ++x) {
      const uint32_t px = PixelAt(bmp, x, y);
      if (Inside(l.text, x, y, 0) && px != (0xFF000000 | kPanel)) ++inked;
      if (Inside(l.text, x, y, 1) || (l.art.width > 0 && Inside(l.art, x, y, 1))) continue;
      const int d = std::min(std::min(x, y), std::min(l.width - 1 - x, l.height - 1 - y));
      uint32_t expected = 0xFF000000 | kPanel;
      if (d < rim) {
        if (AlphaOf(px) == 0) continue;  // clear: the colour of a transparent pixel is meaningless
        expected = 0;
      } else if (d < rim + borderSize) {
        expected = 0xFF000000 | kBorder;
      }
      if (px != expected && ++faults <= 5) ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << px;
    }
  }
  EXPECT_EQ(0, faults);
  return inked;
}

TEST(DrawOsd, ClearRimBorderPanelAndTextWithinItsRectangle) {
  struct Case {
    int32_t size;
    bool useBorder;
    int ring;  // border pixels expected
  };
  for (const Case c : {Case{2, true, 2}, Case{4, true, 4}, Case{0, true, 0}, Case{3, false, 0}}) {
    SCOPED_TRACE(::testing::Message() << "border " << c.size << (c.useBorder ? " on" : " off"));
    Settings s = DisplaySettings();
    s.OSDBorderSize = c.size;
    s.OSDUseBorder = c.useBorder;
    OsdPicture p = Draw(s, L"Plektra OSD");
    const OsdLayout& l = p.layout;
    EXPECT_DOUBLE_EQ(20, l.text.x);
    EXPECT_DOUBLE_EQ(20, l.text.y);
    EXPECT_EQ(static_cast<int32_t>(l.text.width + 40), l.width);
    EXPECT_GT(l.text.width, 40);
    EXPECT_GT(CheckPanelPicture(*p.bitmap, l, c.ring), 20) << "no text drawn";
  }
}

// Runs of rows holding ink (non-panel pixels) inside the text rectangle: one per drawn line.
int InkedLines(Gdiplus::Bitmap& bmp, const OsdLayout& l) {
  int lines = 0;
  bool previous = false;
  for (int y = 0; y < l.height; ++y) {
    bool ink = false;
    for (int x = 0; x < l.width && !ink; ++x)
      ink = Inside(l.text, x, y, 0) && RgbOf(PixelAt(bmp, x, y)) != kPanel;
    if (ink && !previous) ++lines;
    previous = ink;
  }
  return lines;
}

TEST(DrawOsd, EveryLineOfAMultiLineTextIsDrawnWhateverTheAlignment) {
  for (const int32_t justify : {0, 1, 2}) {
    SCOPED_TRACE(::testing::Message() << "alignment " << justify);
    Settings s = DisplaySettings();
    s.OSDTextJustify = justify;
    OsdPicture crlf = Draw(s, L"Some Track\r\nSome Artist - Some Album\r\nRating: ***");
    const OsdPicture lf = Draw(s, L"Some Track\nSome Artist - Some Album\nRating: ***");
    EXPECT_EQ(3, InkedLines(*crlf.bitmap, crlf.layout));
    EXPECT_DOUBLE_EQ(lf.layout.text.width, crlf.layout.text.width) << "CR LF is one line break";
    EXPECT_DOUBLE_EQ(lf.layout.text.height, crlf.layout.text.height);
    CheckPanelPicture(*crlf.bitmap, crlf.layout, 2);
  }
}

TEST(DrawOsd, ABlankLineKeepsItsHeightAndEveryLineBreakCounts) {
  const Settings s = DisplaySettings();
  const double one = Draw(s, L"A").layout.text.height;
  ASSERT_GT(one, 5);
  for (const wchar_t* text : {L"A\r\n\r\nB", L"A\n\nB", L"A\r\rB"}) {
    OsdPicture p = Draw(s, text);
    EXPECT_DOUBLE_EQ(3 * one, p.layout.text.height) << "three lines high";
    EXPECT_EQ(2, InkedLines(*p.bitmap, p.layout)) << "the blank line stays blank";
  }
}

TEST(DrawOsd, AWidthLimitCutsEachLineOnItsOwnAndKeepsEveryLine) {
  Settings s = DisplaySettings();
  s.OSDUseMaxWidth = true;
  s.OSDMaxWidth = 300;
  for (const int32_t justify : {0, 1, 2}) {
    SCOPED_TRACE(::testing::Message() << "alignment " << justify);
    s.OSDTextJustify = justify;
    const std::wstring text =
        L"Short title\r\nAn artist with a very long name - And an album title that goes on and on\r\nRating: ***";
    const OsdPicture whole = Draw(s, text, false);
    OsdPicture cut = Draw(s, text, true);
    EXPECT_LE(cut.layout.width, 300);
    EXPECT_DOUBLE_EQ(whole.layout.text.height, cut.layout.text.height);
    ASSERT_EQ(3u, cut.lines.size());
    EXPECT_EQ(L"Short title", cut.lines[0]);
    EXPECT_EQ(kEllipsis, cut.lines[1].back()) << "the cut line ends in the ellipsis";
    EXPECT_EQ(0u, cut.lines[1].find(L"An artist with"));
    EXPECT_EQ(L"Rating: ***", cut.lines[2]);
    EXPECT_EQ(3, InkedLines(*cut.bitmap, cut.layout));
    CheckPanelPicture(*cut.bitmap, cut.layout, 2);
  }
}

TEST(DrawOsd, TrackDisplayDrawsArtInsideItsRectangle) {
  const std::wstring art = WriteSolidImage(L"plk_osd_test_cover.png", 300, 300, kRed);
  Settings s = DisplaySettings();
  OsdPicture p = Draw(s, L"Track\r\nArtist - Album", true, art);
  const OsdLayout& l = p.layout;
  // A cover higher than the text is scaled down to at least 30 %.
  ASSERT_GT(l.art.width, 0);
  EXPECT_DOUBLE_EQ(std::max(90.0, l.text.height), l.art.width);
  EXPECT_DOUBLE_EQ(l.art.width + 30, l.text.x);
  int red = 0;
  for (int y = 0; y < l.height; ++y)
    for (int x = 0; x < l.width; ++x)
      if (Inside(l.art, x, y, -2)) {
        EXPECT_EQ(0xFF000000 | kRed, PixelAt(*p.bitmap, x, y)) << x << "," << y;
        ++red;
      }
  EXPECT_GT(red, 80 * 80);
  CheckPanelPicture(*p.bitmap, l, 2);  // and nothing red outside it
  DeleteFileW(art.c_str());
}

TEST(DrawOsd, ArtOnlyForTrackDisplaysWithArtOnAndAReadableFile) {
  const std::wstring art = WriteSolidImage(L"plk_osd_test_cover2.png", 64, 64, kRed);
  Settings s = DisplaySettings();
  const int32_t textOnlyWidth = Draw(s, L"Some text").layout.width;
  Settings noArt = s;
  noArt.OSDShowArt = false;
  struct Case {
    const char* name;
    const Settings* settings;
    bool trackDisplay;
    std::wstring path;
  };
  const Case cases[] = {
      {"a command's text", &s, false, art},
      {"album art switched off", &noArt, true, art},
      {"no art file", &s, true, L""},
      {"art file missing", &s, true, art + L".missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OsdPicture p = Draw(*c.settings, L"Some text", c.trackDisplay, c.path);
    EXPECT_EQ(0, p.layout.art.width);
    EXPECT_EQ(textOnlyWidth, p.layout.width);
  }
  EXPECT_GT(Draw(s, L"Some text", true, art).layout.width, textOnlyWidth);
  DeleteFileW(art.c_str());
}

// How much of the text rectangle shows the text's colour (black by default), in pixels: each
// pixel counts by its opacity and its nearness to that colour, so that a letter's smoothed edge
// counts for the part of it the letter covers.
int TextColoured(Gdiplus::Bitmap& bmp, const OsdLayout& l) {
  double covered = 0;
  for (int y = 0; y < l.height; ++y)
    for (int x = 0; x < l.width; ++x) {
      if (!Inside(l.text, x, y, 0)) continue;
      const uint32_t px = PixelAt(bmp, x, y);
      const int away = std::max({(px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF});
      covered += AlphaOf(px) / 255.0 * (1 - away / 255.0);
    }
  return static_cast<int>(covered);
}

TEST(DrawOsd, OutlineModeKeepsTheTextReadableAtEverySizeWithTheBorderAroundIt) {
  for (const int32_t size : {8, 12, 16, 24, 36, 72}) {
    Settings plain = DisplaySettings();
    plain.OSDFontPoint = size;
    OsdPicture reference = Draw(plain, L"Home Sweet");
    const int plainInk = TextColoured(*reference.bitmap, reference.layout);
    for (const bool border : {true, false}) {
      SCOPED_TRACE(::testing::Message() << size << " pt, border " << (border ? "on" : "off"));
      Settings s = plain;
      s.OSDOutlineMode = true;
      s.OSDUseBorder = border;
      s.OSDBorderSize = 2;
      OsdPicture p = Draw(s, L"Home Sweet");
      const OsdLayout& l = p.layout;
      int ring = 0;
      for (int y = 0; y < l.height; ++y) {
        for (int x = 0; x < l.width; ++x) {
          const uint32_t px = PixelAt(*p.bitmap, x, y);
          if (!Inside(l.text, x, y, 2)) {
            ASSERT_EQ(0, AlphaOf(px)) << "no panel or frame expected at " << x << "," << y;
            continue;
          }
          if (AlphaOf(px) == 255 && RgbOf(px) == kBorder) ++ring;
        }
      }
      // The letters keep their colour over about the area they take in plain mode.
      const int ink = TextColoured(*p.bitmap, l);
      EXPECT_GT(ink, plainInk * 7 / 10) << ink << " against " << plainInk;
      EXPECT_LT(ink, plainInk * 13 / 10) << ink << " against " << plainInk;
      if (border)
        EXPECT_GT(ring, ink / 4) << "no border around the letters";
      else
        EXPECT_EQ(0, ring);
    }
  }
}

TEST(DrawOsd, MissingFontFamilyFallsBackToTheGenericSansSerifWithoutError) {
  const Gdiplus::FontFamily* generic = Gdiplus::FontFamily::GenericSansSerif();
  ASSERT_NE(nullptr, generic);
  wchar_t genericName[LF_FACESIZE] = {};
  generic->GetFamilyName(genericName);
  Settings missing = DisplaySettings();
  wcscpy(missing.OSDFontFace, L"No Such Face 4711");
  Settings named = DisplaySettings();
  wcscpy(named.OSDFontFace, genericName);
  const OsdPicture a = Draw(missing, L"Fallback text");
  const OsdPicture b = Draw(named, L"Fallback text");
  EXPECT_FALSE(a.fontFailed);
  EXPECT_GT(a.layout.text.width, 0);
  EXPECT_DOUBLE_EQ(b.layout.text.width, a.layout.text.width);
  EXPECT_DOUBLE_EQ(b.layout.text.height, a.layout.text.height);
}

TEST(DrawOsd, WidthLimitCutsLongTrackDisplaysAndForceWidensShortOnes) {
  Settings s = DisplaySettings();
  s.OSDUseMaxWidth = true;
  s.OSDMaxWidth = 300;
  const std::wstring longText = L"A rather long track title that will never fit in three hundred pixels";
  OsdPicture cut = Draw(s, longText, true);
  EXPECT_LE(cut.layout.width, 300);
  EXPECT_GT(cut.layout.width, 250);
  CheckPanelPicture(*cut.bitmap, cut.layout, 2);  // the cut text stays inside its rectangle
  EXPECT_GT(Draw(s, longText, false).layout.width, 300) << "only track displays are limited";

  s.OSDForceWidth = true;
  EXPECT_EQ(300, Draw(s, L"Hi", true).layout.width);
}

}  // namespace
}  // namespace plk
