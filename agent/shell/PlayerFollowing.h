#pragma once
// Which player the agent follows (the setting Player): the media session's side is told the
// settings, and under Automatic a watch connects to iTunes once it runs, so that the agent moves
// from the session to iTunes when iTunes starts (and back when it quits: the bridge lets go).
#include <windows.h>

namespace plk {

// The main window's timer of the watch for iTunes.
constexpr UINT_PTR IDT_PLAYERWATCH = 1430;
constexpr UINT kPlayerWatchMs = 1000;
// (The following itself: PlayerLink, in PlayerFollowing.cpp.)

}  // namespace plk
