#include "agent/osd/FullScreenQuiet.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

constexpr PixelRect kMonitor{0, 0, 1920, 1080};

ForegroundWindow Window(PixelRect rect, bool shell = false) {
  ForegroundWindow w;
  w.present = true;
  w.shell = shell;
  w.window = rect;
  w.monitor = kMonitor;
  return w;
}

TEST(FullScreenQuiet, WindowsAnswerDecidesWhereItGivesOne) {
  const ForegroundWindow full = Window(kMonitor);
  const ForegroundWindow small = Window({100, 100, 800, 600});
  struct Case {
    NotificationState state;
    bool quietOverSmallWindow;
  } cases[] = {
      {NotificationState::Busy, true},          {NotificationState::D3DFullScreen, true},
      {NotificationState::Presentation, true},  {NotificationState::Accepts, false},
      {NotificationState::QuietTime, false},    {NotificationState::NotPresent, false},
      {NotificationState::App, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FullScreenInFront(c.state, small), c.quietOverSmallWindow) << static_cast<int>(c.state);
    // An answer other than the three full-screen ones is believed even over a window that fills
    // the monitor (a maximised window with a hidden taskbar is not a full-screen program).
    EXPECT_EQ(FullScreenInFront(c.state, full), c.quietOverSmallWindow) << static_cast<int>(c.state);
  }
}

TEST(FullScreenQuiet, WithoutAnAnswerTheForegroundWindowDecides) {
  struct Case {
    const char* what;
    ForegroundWindow window;
    bool quiet;
  } cases[] = {
      {"exactly the monitor", Window(kMonitor), true},
      {"past every edge (a window with borders off screen)", Window({-8, -8, 1928, 1088}), true},
      {"the work area only, taskbar showing", Window({0, 0, 1920, 1040}), false},
      {"one pixel short on the left", Window({1, 0, 1920, 1080}), false},
      {"the desktop or shell", Window(kMonitor, true), false},
      {"on a second monitor, whole", [] {
         ForegroundWindow w = Window({1920, 0, 3200, 1024});
         w.monitor = {1920, 0, 3200, 1024};
         return w;
       }(), true},
      {"no foreground window", ForegroundWindow{}, false},
      {"an empty monitor rectangle", [] {
         ForegroundWindow w = Window(kMonitor);
         w.monitor = {};
         return w;
       }(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(FullScreenInFront(NotificationState::Unknown, c.window), c.quiet) << c.what;
}

}  // namespace
}  // namespace plk
