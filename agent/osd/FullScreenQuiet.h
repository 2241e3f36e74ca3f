#pragma once
// Whether a full-screen program is in front, so that the display keeps quiet: no automatic track
// display and no prompt while a game, a video or a slide show fills the screen.
//
// Windows says so itself (SHQueryUserNotificationState). Where it says nothing (a system without
// the function, a failed call, or Wine, whose answer is fixed), the foreground window decides: it
// is full screen when it covers the whole of its monitor and is not the desktop or the shell.
// The query is FullScreenQuietWin32.cpp's; this rule is portable.
#include "common/OsdGeometry.h"
#include "common/Settings.h"

namespace plk {

// What Windows answered, in its own terms (QUERY_USER_NOTIFICATION_STATE), or Unknown.
enum class NotificationState {
  Unknown,          // no answer to go by
  NotPresent,       // screen saver, locked, another user's session
  Busy,             // a full-screen program or presentation settings
  D3DFullScreen,    // exclusive-mode Direct3D
  Presentation,     // presentation mode
  Accepts,          // nothing in the way
  QuietTime,        // the first hour after setup
  App,              // a Store app in front
};

// The foreground window, as far as the rule needs it.
struct ForegroundWindow {
  bool present = false;   // there is one, shown and not minimised
  bool shell = false;     // it is the desktop, the shell's window or the desktop's worker window
  PixelRect window;       // its rectangle on the screen
  PixelRect monitor;      // the whole rectangle of the monitor it is on (not the work area)
};

bool FullScreenInFront(NotificationState state, const ForegroundWindow& foreground);

// Asks Windows (and, where it says nothing, looks at the foreground window). Win32 only.
bool FullScreenProgramInFront();

// Whether a display with these settings keeps quiet now: it shows at all, "Stay hidden over
// full-screen programs" is on, and a full-screen program is in front. Win32 only.
bool QuietForFullScreen(const Settings& settings);

}  // namespace plk
