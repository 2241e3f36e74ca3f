#pragma once
// The bridge's texts on the OSD window.
#include <atomic>
#include <new>

#include "agent/osd/OsdWindow.h"
#include "agent/player/BridgeDisplay.h"
#include "agent/player/PlayerThread.h"

namespace plk {

// For a bridge on the calling thread. The window must outlive the bridge's use of it.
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

// For the bridge on the player thread: its texts go to the shell's window (WM_PLAYERSHOW), whose
// thread alone shows on the display; `fades` is the display's fade setting as the shell last
// gave it. The window, the display and `fades` must outlive the player thread.
inline BridgeDisplay BridgeDisplayFromPlayer(HWND shell, OsdWindow& osd, const std::atomic<bool>& fades) {
  BridgeDisplay display;
  display.show = [shell](const std::wstring& text, bool trackDisplay, const std::wstring& artPath) {
    auto* show = new (std::nothrow) PlayerShow{text, trackDisplay, artPath, std::wstring()};
    // Out of memory, or the shell's window gone at the end: the text is not shown.
    if (show && !PostMessageW(shell, WM_PLAYERSHOW, 0, reinterpret_cast<LPARAM>(show))) delete show;
  };
  display.fadesInFromHidden = [&osd, &fades] {
    const HWND window = osd.Window();
    return window && fades.load() && !IsWindowVisible(window);
  };
  // The hop through the shell's thread is not counted: it is short beside the drawing.
  display.coverShowMs = [&osd] { return osd.CoverShowMs(); };
  display.prepare = [shell](const std::wstring& text, const std::wstring& artFile, const std::wstring& shownAs) {
    auto* prepare = new (std::nothrow) PlayerShow{text, true, artFile, shownAs};
    // As a text to show: lost with the shell's window, and then never needed.
    if (prepare && !PostMessageW(shell, WM_PLAYERSHOW, 1, reinterpret_cast<LPARAM>(prepare))) delete prepare;
  };
  return display;
}

}  // namespace plk
