#pragma once
// Where the bridge shows what it has to show: the track display and a command's text. The agent
// wires it to the OSD; the bridge itself knows no display.
#include <functional>
#include <string>

namespace plk {

struct BridgeDisplay {
  // Shows `text`; a track display carries the art file `artPath` (empty when there is none).
  std::function<void(const std::wstring& text, bool trackDisplay, const std::wstring& artPath)> show;
  // Whether the next text starts a fade-in of the hidden display: a cover that would miss the
  // first frame then follows the text.
  std::function<bool()> fadesInFromHidden;
  // Whether a new track's display is to stay hidden now (a full-screen program in front); the
  // display asked for by a key still shows.
  std::function<bool()> quietForAutomatic;
  // How long putting a track with its cover on the display took last time (drawing and apply),
  // in ms: part of what decides whether the cover would miss the first frame.
  std::function<double()> coverShowMs;
  // Draws the track display of the next track ahead (OsdWindow::Prepare); an empty text forgets
  // the one drawn. None: nothing is drawn ahead.
  std::function<void(const std::wstring& text, const std::wstring& artFile, const std::wstring& shownAs)> prepare;
  // Whether the agent has a prompt of its own up, which a new track's display must not cover: the
  // track is shown once the agent says so (CITunesCOM::ShowHeldTrack). None: never.
  std::function<bool()> promptUp;
};

}  // namespace plk
