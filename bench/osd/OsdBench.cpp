// How long a new track display takes to reach the screen: OsdWindow::Show of a text not shown
// before (draw with a 300x300 JPEG cover and default settings, then apply, show and arm the
// timers), next to a bare baseline in the same run: load the same image, draw it and one string
// with GDI+ into a bitmap of the same size, and put it on a layered window.
// Usage: bench-osd [--smoke] (a few rounds only, to see that it runs).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "agent/osd/ImageEncoder.h"
#include "agent/osd/LayeredPicture.h"
#include "agent/osd/OsdWindow.h"
#include "bench/BaselineWindow.h"
#include "bench/BenchStages.h"
#include "bench/BenchTiming.h"
#include "common/win/GdiHandles.h"
#include "common/win/GdiplusInclude.h"
#include "common/win/GdiplusSession.h"

namespace plk {
namespace {

// A 300x300 cover with gradients and shapes, so that decoding it costs what a real one does.
std::wstring WriteCover() {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + L"plk_bench_cover.jpg";
  Gdiplus::Bitmap cover(300, 300, PixelFormat24bppRGB);
  {
    Gdiplus::Graphics g(&cover);
    Gdiplus::LinearGradientBrush sky(Gdiplus::Point(0, 0), Gdiplus::Point(300, 300), Gdiplus::Color(255, 250, 160, 30),
                                     Gdiplus::Color(255, 90, 20, 140));
    g.FillRectangle(&sky, 0, 0, 300, 300);
    for (int i = 0; i < 12; ++i) {
      Gdiplus::SolidBrush dot(Gdiplus::Color(160, static_cast<BYTE>(20 * i), 200, static_cast<BYTE>(255 - 20 * i)));
      g.FillEllipse(&dot, 20 * i, 13 * i, 60, 60);
    }
  }
  CLSID jpeg;
  if (!ImageEncoder(L"image/jpeg", jpeg) || cover.Save(path.c_str(), &jpeg, nullptr) != Gdiplus::Ok) return std::wstring();
  return path;
}

// The least the same picture can cost: image, one string, layered window.
void Baseline(HWND window, const std::wstring& art, const std::wstring& text, int width, int height) {
  Gdiplus::Image image(art.c_str());
  Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppPARGB);
  {
    Gdiplus::Graphics g(&bitmap);
    Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), 16, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
    Gdiplus::SolidBrush ink(Gdiplus::Color(255, 0, 0, 0));
    g.DrawImage(&image, Gdiplus::RectF(20, 20, 90, 90));
    g.DrawString(text.c_str(), static_cast<INT>(text.size()), &font, Gdiplus::PointF(120, 20), &ink);
  }
  const LayeredPicture picture(bitmap);
  picture.Apply(window, POINT{400, 800}, 216);
}

int Run(bool smoke, BenchStages& stages) {
  stages.Begin("GDI+, the cover image and the display window on its thread", 20000);
  GdiplusSession gdiplus;
  const std::wstring art = WriteCover();
  if (art.empty()) {
    std::fprintf(stderr, "bench-osd: could not write the cover image\n");
    return 1;
  }

  OsdWindow osd;
  osd.StartThread(true);
  const HWND osdWindow = osd.WaitForWindow(5000);
  if (!osdWindow) {
    std::fprintf(stderr, "bench-osd: the display window did not appear\n");
    return 1;
  }
  Settings settings;
  SetDefaultSettings(settings);
  osd.SetSettings(settings);
  const HWND baseline = CreateBaselineWindow();

  stages.Begin("track displays through OsdWindow::Show and the bare baseline", smoke ? 30000 : 120000);
  const std::wstring text = L"Some Track Title\r\nSome Artist - Some Album Name\r\nRating: ***";
  const int warmUp = smoke ? 1 : 10;
  const int rounds = smoke ? 5 : 200;
  std::vector<double> show, bare;
  for (int i = 0; i < warmUp + rounds; ++i) {
    osd.ForgetLastText();  // a new text every time: drawn, applied, shown
    const double s = TimeMs([&] { osd.Show(text, true, art); });
    RECT r{};
    GetWindowRect(osdWindow, &r);
    const double b = TimeMs([&] { Baseline(baseline, art, text, r.right - r.left, r.bottom - r.top); });
    if (i >= warmUp) {
      show.push_back(s);
      bare.push_back(b);
    }
  }

  const double showMedian = Median(show), bareMedian = Median(bare);
  const double ratio = showMedian / bareMedian;
  std::printf("track display with a 300x300 JPEG cover, %d rounds\n", rounds);
  std::printf("  OsdWindow::Show (draw + apply): median %.2f ms\n", showMedian);
  std::printf("  bare GDI+ baseline:             median %.2f ms\n", bareMedian);
  std::printf("  ratio:                          %.2f\n", ratio);
  std::printf("  target (<= 16.7 ms and <= 1.5x baseline): %s\n",
              showMedian <= 16.7 && ratio <= 1.5 ? "met" : "missed");

  stages.Begin("ending the display's thread and GDI+", 30000);
  osd.StopThread();
  DestroyWindow(baseline);
  DeleteFileW(art.c_str());
  return 0;
}

}  // namespace
}  // namespace plk

int main(int argc, char** argv) {
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  plk::BenchStages stages("bench-osd", smoke);
  stages.Exit(plk::Run(smoke, stages));
}
