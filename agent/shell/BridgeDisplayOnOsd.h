#pragma once
// The bridge's texts on the OSD window.
#include <functional>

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
  return display;
}

}  // namespace plk
