#include "prefs/DisplayPreview.h"

#include <algorithm>
#include <memory>

#include "render/DisplayRanges.h"
#include "render/DisplayScale.h"
#include "render/DrawOsd.h"
#include "render/GdiplusValues.h"
#include "render/OsdFade.h"
#include "render/ExpandTemplate.h"
#include "render/RatingText.h"
#include "render/TrackSnapshot.h"
#include "common/FixedText.h"
#include "common/win/GdiHandles.h"

namespace plk {

namespace {

using Gdiplus::REAL;

// The backdrop the display is seen over: a plain mid grey, so that transparency shows as the
// grey coming through.
constexpr BYTE kBackdropGrey = 0x80;
// The room kept clear around a display that is scaled down to fit.
constexpr int kPreviewMargin = 4;
constexpr int kSampleArtSize = 300;

TrackSnapshot SampleTrack(const Settings& s) {
  TrackSnapshot t;
  t.name = L"Harbour Lights";
  t.artist = L"Marta Vell";
  t.album = L"Tidewater";
  t.composer = L"Marta Vell";
  t.tagText = L"calm evening";
  t.rating = 80;
  t.ratingText = RatingText(t.rating, s.OSDShowMissingTags);
  t.duration = 296;
  t.bitRate = 256;
  t.trackCount = 12;
  t.trackNumber = 3;
  return t;
}

// A square cover: a diagonal blend of two blues with a pale disc, like a record sleeve.
std::unique_ptr<Gdiplus::Bitmap> SampleArt() {
  auto art = std::make_unique<Gdiplus::Bitmap>(kSampleArtSize, kSampleArtSize, PixelFormat32bppPARGB);
  if (art->GetLastStatus() != Gdiplus::Ok) return nullptr;
  Gdiplus::Graphics g(art.get());
  // GDI+ answers each call below with a status: one that fails leaves its part of the picture blank
  // and the next drawing makes it again; a picture not made at all is what the caller checks.
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gdiplus::LinearGradientBrush blend(Gdiplus::Point(0, 0), Gdiplus::Point(kSampleArtSize, kSampleArtSize),
                                     Gdiplus::Color(255, 0x1E, 0x3C, 0x78), Gdiplus::Color(255, 0x3C, 0xA0, 0xC8));
  g.FillRectangle(&blend, 0, 0, kSampleArtSize, kSampleArtSize);
  Gdiplus::SolidBrush disc(Gdiplus::Color(200, 0xF0, 0xF0, 0xE6));
  g.FillEllipse(&disc, kSampleArtSize / 4, kSampleArtSize / 4, kSampleArtSize / 2, kSampleArtSize / 2);
  return art;
}

}  // namespace

std::wstring PreviewText(const Settings& settings) {
  std::wstring text = FieldString(settings.OSDFormat);
  ExpandTemplate(text, SampleTrack(settings));
  return text;
}

void ShowDisplayPreview(HWND control, const Settings& pageSettings) {
  if (!control) return;
  // What the display itself would draw: each value within the range the display shows (a font
  // above 72 points at 72).
  const Settings settings = WithinDisplayRanges(pageSettings);
  RECT client{};
  GetClientRect(control, &client);  // a failure leaves it empty, and nothing is drawn
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return;

  ScreenDC screen;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // Handed to the control below, which shows it until the next one comes.
  const HBITMAP canvas = CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!canvas) return;
  {
    MemoryDC dc(screen.get());
    Selection selected(dc.get(), canvas);
    Gdiplus::Graphics g(dc.get());
    // GDI+ answers each call below with a status: one that fails leaves its part of the picture blank
    // and the next drawing makes it again; a picture not made at all is what the caller checks.
    Gdiplus::SolidBrush backdrop(Gdiplus::Color(255, kBackdropGrey, kBackdropGrey, kBackdropGrey));
    g.FillRectangle(&backdrop, 0, 0, width, height);

    const std::unique_ptr<Gdiplus::Bitmap> art = SampleArt();
    // At the scale of the monitor the sheet is on, as the display would be drawn there.
    RECT placed{};
    GetWindowRect(control, &placed);  // the page's own control: a failure would only pick the primary monitor's scale
    const DisplayScale monitorScale = ScaleOfMonitor({placed.left, placed.top, placed.right, placed.bottom});
    const OsdPicture picture = DrawOsd(settings, PreviewText(settings), true, art.get(), screen.get(), monitorScale);
    if (picture.bitmap && picture.bitmap->GetLastStatus() == Gdiplus::Ok) {
      const double displayW = picture.layout.width;
      const double displayH = picture.layout.height;
      // Scaled down to fit, never up: a small display is shown at its own size.
      const double room = std::min((width - 2.0 * kPreviewMargin) / displayW, (height - 2.0 * kPreviewMargin) / displayH);
      const double scale = std::max(0.01, std::min(1.0, room));
      const auto w = static_cast<REAL>(displayW * scale);
      const auto h = static_cast<REAL>(displayH * scale);
      const Gdiplus::RectF target((width - w) / 2, (height - h) / 2, w, h);
      // The window's constant opacity, as the layered window applies it.
      Gdiplus::ColorMatrix opacity = {{{1, 0, 0, 0, 0},
                                       {0, 1, 0, 0, 0},
                                       {0, 0, 1, 0, 0},
                                       {0, 0, 0, OpacityByte(AppliedOpacity(settings.OSDAlpha)) / 255.0f, 0},
                                       {0, 0, 0, 0, 1}}};
      Gdiplus::ImageAttributes attributes;
      attributes.SetColorMatrix(&opacity);
      g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
      g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
      g.DrawImage(picture.bitmap.get(), target, 0, 0, static_cast<REAL>(displayW), static_cast<REAL>(displayH),
                  Gdiplus::UnitPixel, &attributes);
    }
  }
  // The control shows the new picture; the one it showed before is ours to free.
  const auto previous =
      reinterpret_cast<HBITMAP>(SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(canvas)));
  const GdiObject<HBITMAP> freed(previous != canvas ? previous : nullptr);
}

void FreeDisplayPreview(HWND control) {
  if (!control) return;
  const auto previous = reinterpret_cast<HBITMAP>(SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, 0));
  const GdiObject<HBITMAP> freed(previous);
}

}  // namespace plk
