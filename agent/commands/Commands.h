#pragma once
// The commands the dispatch table names. Each returns whether it acted in a way the navigation
// guard cares about: for the artist and album walks, whether a track was started; the others'
// result is not looked at.
#include <string>

#include "agent/commands/CommandContext.h"

namespace plk {

// Puts `text` on the clipboard as its only content (Copy Song Info's, for either source).
bool CopyTextToClipboard(HWND owner, const std::wstring& text);

// Playback (PlaybackCommands.cpp).
bool PlayPauseCommand(CommandContext& context);
bool PreviousTrackCommand(CommandContext& context);
bool NextTrackCommand(CommandContext& context);
bool FastForwardCommand(CommandContext& context);
bool RewindCommand(CommandContext& context);
bool VolumeUpCommand(CommandContext& context);
bool VolumeDownCommand(CommandContext& context);
bool VolumeMuteCommand(CommandContext& context);
bool ToggleShuffleCommand(CommandContext& context);
bool RepeatModeCommand(CommandContext& context);
bool ShowCurrentCommand(CommandContext& context);
bool UpdateIPodCommand(CommandContext& context);
bool QuitCommand(CommandContext& context);
bool ShowSettingsCommand(CommandContext& context);

// Library navigation (LibraryCommands.cpp).
bool NextArtistCommand(CommandContext& context);
bool PrevArtistCommand(CommandContext& context);
bool NextAlbumCommand(CommandContext& context);
bool PrevAlbumCommand(CommandContext& context);
bool QuickPlaylistCommand(CommandContext& context);

// iTunes' window and the clipboard (WindowCommands.cpp, CopySongInfo.cpp).
bool ShowHideCommand(CommandContext& context);
bool ClearSearchCommand(CommandContext& context);
bool CopySongInfoCommand(CommandContext& context);

}  // namespace plk
