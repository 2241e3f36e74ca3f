#pragma once
// The bridge's texts on the OSD window.
#include <atomic>
#include <functional>
#include <utility>

#include "agent/osd/OsdWindow.h"
#include "agent/player/BridgeDisplay.h"

namespace plk {

// The window must outlive the bridge's use of it. `trackAskedFor` tells whether the user has just
// asked for a new track (a key of the track's own): that one shows even over a full-screen
// program.
inline BridgeDisplay BridgeDisplayOnOsd(OsdWindow& osd, std::function<bool()> trackAskedFor = {}) {
  BridgeDisplay display;
  display.show = [&osd](const std::wstring& text, bool trackDisplay, const std::wstring& artPath) {
    osd.Show(text, trackDisplay, artPath);
  };
  display.fadesInFromHidden = [&osd] { return osd.FadesInFromHidden(); };
  display.quietForAutomatic = [&osd, trackAskedFor] {
    return !(trackAskedFor && trackAskedFor()) && osd.QuietForFullScreen();
  };
  display.coverShowMs = [&osd] { return osd.CoverShowMs(); };
  display.prepare = [&osd](const std::wstring& text, const std::wstring& artFile, const std::wstring& shownAs) {
    osd.Prepare(text, artFile, shownAs);
  };
  return display;
}

// For the bridge on the player thread: the display takes one caller at a time, so the track is
// drawn on the player thread as before, the cover file read before the bridge renames or deletes
// it. `promptUp`: the main thread has the prompt up (the sleep timer's). The display and the flag
// must outlive the player thread; `trackAskedFor` is called on it.
inline BridgeDisplay BridgeDisplayFromPlayer(OsdWindow& osd, const std::atomic<bool>& promptUp,
                                             std::function<bool()> trackAskedFor = {}) {
  BridgeDisplay display = BridgeDisplayOnOsd(osd, std::move(trackAskedFor));
  display.promptUp = [&promptUp] { return promptUp.load(); };
  return display;
}

}  // namespace plk
