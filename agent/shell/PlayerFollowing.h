#pragma once
// Which player the agent follows (the setting Player): the media session's side is told the
// settings, and under Automatic a watch connects to iTunes once it runs, so that the agent moves
// from the session to iTunes when iTunes starts (and back when it quits: the bridge lets go).
#include <windows.h>

namespace plk {

// The main window's timer of the watch for iTunes.
constexpr UINT_PTR IDT_PLAYERWATCH = 1430;
constexpr UINT kPlayerWatchMs = 1000;

// After the settings changed: arms or disarms the watch.
void FollowPlayerSetting();
// The watch's tick: connects to an iTunes that has started, and follows the session only while
// iTunes is not attached.
void WatchForITunes();
// The player thread published a new state of iTunes: the session is let go of while iTunes is
// attached, and followed again once it is not.
void OnPlayerFollowed();
// WM_MEDIASESSION: the session's news, shown while it is the active source.
void OnMediaSessionNews();

}  // namespace plk
