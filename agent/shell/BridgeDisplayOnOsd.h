#pragma once
// The bridge's texts on the OSD window.
#include "agent/osd/OsdWindow.h"
#include "agent/player/BridgeDisplay.h"

namespace plk {

// The window must outlive the bridge's use of it.
inline BridgeDisplay BridgeDisplayOnOsd(OsdWindow& osd) {
  BridgeDisplay display;
  display.show = [&osd](const std::wstring& text, bool trackDisplay, const std::wstring& artPath) {
    osd.Show(text, trackDisplay, artPath);
  };
  display.fadesInFromHidden = [&osd] { return osd.FadesInFromHidden(); };
  display.quietForAutomatic = [&osd] { return osd.QuietForFullScreen(); };
  return display;
}

}  // namespace plk
