#pragma once
// A timer of a window the caller owns. Starting one can fail (the window gone, the desktop's
// timers used up), and a timer that did not start never fires: the display would stay up, a
// retry would never come. So a refusal is one entry in the diagnostics log, named by the caller:
//   StartTimer(hwnd, IDT_OSD_HIDE, ms, "osd", "hide-timer-not-set");
#include <windows.h>

#include "common/DiagnosticsLog.h"

namespace plk {

// Starts timer `id` of `window` (or starts it again from now), firing every `ms`. False, after
// logging `event` under `category` with the system's cause and the caller's place, when refused.
bool StartTimer(HWND window, UINT_PTR id, UINT ms, const char* category, const char* event,
                SourcePlace where = SourcePlace::Here());

// Stops timer `id` of `window`. A timer that was not running is already stopped: nothing to report.
inline void StopTimer(HWND window, UINT_PTR id) { (void)KillTimer(window, id); }

}  // namespace plk
