#pragma once
// The bridge's texts on the OSD window.
#include <atomic>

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
  display.coverShowMs = [&osd] { return osd.CoverShowMs(); };
  display.prepare = [&osd](const std::wstring& text, const std::wstring& artFile, const std::wstring& shownAs) {
    osd.Prepare(text, artFile, shownAs);
  };
  return display;
}

// For the bridge on the player thread: the display takes one caller at a time, so the track is
// drawn on the player thread as before, the cover file read before the bridge renames or deletes
// it. `promptUp`: the main thread has the prompt up (the sleep timer's). The display and the flag
// must outlive the player thread.
inline BridgeDisplay BridgeDisplayFromPlayer(OsdWindow& osd, const std::atomic<bool>& promptUp) {
  BridgeDisplay display = BridgeDisplayOnOsd(osd);
  display.promptUp = [&promptUp] { return promptUp.load(); };
  return display;
}

}  // namespace plk
