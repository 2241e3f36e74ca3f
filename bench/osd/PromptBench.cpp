// How long a key press takes to reach the screen on the input prompt: WM_KEYDOWN (Right on the
// sleep timer's minutes line) sent to the prompt window until its thread has changed the value,
// drawn the prompt again and applied it to the layered window. Beside it, in the same run, the
// display's bare baseline: measure and draw the same four texts with GDI+ into a bitmap of the
// prompt's size and put it on a layered window. The time an empty message takes to the prompt
// thread and back is shown on its own.
// Usage: bench-prompt [--smoke] (a few rounds only, to see that it runs).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "agent/osd/InputPrompt.h"
#include "agent/osd/LayeredPicture.h"
#include "bench/BaselineWindow.h"
#include "bench/BenchStages.h"
#include "bench/BenchTiming.h"
#include "common/win/GdiplusInclude.h"
#include "common/win/GdiplusSession.h"

namespace plk {
namespace {

// The least the same picture can cost: one font, the texts measured and drawn, layered window.
void Baseline(HWND window, const std::vector<std::wstring>& texts, int width, int height) {
  Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppPARGB);
  {
    Gdiplus::Graphics g(&bitmap);
    Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), 16, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
    Gdiplus::SolidBrush ink(Gdiplus::Color(255, 0, 0, 0));
    float y = 20;
    for (const std::wstring& text : texts) {
      Gdiplus::RectF box;
      g.MeasureString(text.c_str(), static_cast<INT>(text.size()), &font, Gdiplus::PointF(0, 0), &box);
      g.DrawString(text.c_str(), static_cast<INT>(text.size()), &font, Gdiplus::PointF(20, y), &ink);
      y += box.Height + 10;
    }
  }
  const LayeredPicture picture(bitmap);
  picture.Apply(window, POINT{400, 300}, 216);
}

struct Asking {
  InputPrompt* prompt;
  PromptItem items[2];
  int32_t answer = 0;
};

DWORD WINAPI AskThread(void* param) {
  auto* asking = static_cast<Asking*>(param);
  asking->answer = asking->prompt->Ask({L"How many minutes?", asking->items, 2, 0});
  return 0;
}

int Run(bool smoke, BenchStages& stages) {
  stages.Begin("GDI+ and the prompt window on its thread", 20000);
  GdiplusSession gdiplus;
  InputPrompt prompt;
  prompt.StartThread();
  const HWND window = prompt.WaitForWindow(5000);
  if (!window) {
    std::fprintf(stderr, "bench-prompt: the prompt window did not appear\n");
    return 1;
  }
  Settings settings;
  SetDefaultSettings(settings);
  prompt.SetSettings(settings);

  // The prompt waits on a thread of its own, as the agent's main thread does.
  Asking asking{&prompt, {}, 0};
  asking.items[0].kind = kPromptNumber;
  asking.items[0].current = 30;
  asking.items[0].min = 1;
  asking.items[0].max = 120;
  asking.items[1].text = L"Cancel";
  stages.Begin("the prompt shown and settled", 20000);
  HANDLE asker = CreateThread(nullptr, 0, AskThread, &asking, 0, nullptr);
  const double shownBy = NowMs() + 5000;
  while (!IsWindowVisible(window) && NowMs() < shownBy) Sleep(5);
  if (!IsWindowVisible(window)) {
    std::fprintf(stderr, "bench-prompt: the prompt did not show\n");
    return 1;
  }
  const HWND baseline = CreateBaselineWindow();
  // The prompt settles first: for a second after it is shown it keeps making sure of the keyboard.
  Sleep(1200);
  std::printf("prompt in the foreground: %s\n", GetForegroundWindow() == window ? "yes" : "no");

  const int warmUp = smoke ? 1 : 10;
  const int rounds = smoke ? 5 : 200;
  std::vector<double> key, bare, hop;
  stages.Begin("key presses on the prompt and the bare baseline", smoke ? 30000 : 120000);
  for (int i = 0; i < warmUp + rounds; ++i) {
    // Right and Left by turns: every press changes the number, so every press is drawn.
    const WPARAM vk = i % 2 ? VK_LEFT : VK_RIGHT;
    const double k = TimeMs([&] { SendMessageW(window, WM_KEYDOWN, vk, 1); });
    const double h = TimeMs([&] { SendMessageW(window, WM_NULL, 0, 0); });
    RECT r{};
    GetWindowRect(window, &r);
    const std::vector<std::wstring> texts = {L"How many minutes?", asking.items[0].text, L"Cancel"};
    const double b = TimeMs([&] { Baseline(baseline, texts, r.right - r.left, r.bottom - r.top); });
    if (i >= warmUp) {
      hop.push_back(h);
      key.push_back(k);
      bare.push_back(b);
    }
  }
  stages.Begin("the prompt closed by Escape and its question answered", 20000);
  SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1);
  WaitForSingleObject(asker, 5000);
  CloseHandle(asker);

  const double keyMedian = Median(key), bareMedian = Median(bare);
  const double ratio = keyMedian / bareMedian;
  std::printf("input prompt, a number line changed by Right/Left, %d rounds\n", rounds);
  std::printf("  key press to prompt redrawn (render + apply): median %.2f ms\n", keyMedian);
  std::printf("    of which the message to the prompt thread:  median %.2f ms\n", Median(hop));
  std::printf("  bare GDI+ baseline:                           median %.2f ms\n", bareMedian);
  std::printf("  ratio:                                        %.2f\n", ratio);
  std::printf("  target (<= 16.7 ms and <= 1.5x baseline): %s\n",
              keyMedian <= 16.7 && ratio <= 1.5 ? "met" : "missed");

  stages.Begin("ending the prompt's thread and GDI+", 30000);
  prompt.StopThread();
  DestroyWindow(baseline);
  return asking.answer == -1 ? 0 : 1;
}

}  // namespace
}  // namespace plk

int main(int argc, char** argv) {
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  plk::BenchStages stages("bench-prompt", smoke);
  stages.Exit(plk::Run(smoke, stages));
}
