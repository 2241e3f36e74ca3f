// Library navigation: the artist and album walks through the current playlist's play order, and
// the quick playlist. Every object obtained from iTunes is let go of on the way out.
#include <optional>
#include <string>

#include "agent/commands/Commands.h"
#include "agent/commands/PlaylistWalk.h"
#include "agent/player/CITunesCOM.h"
#include "common/DiagnosticsLog.h"
#include "common/FixedText.h"

namespace plk {

namespace {

enum class WalkField { Artist, Album };

std::optional<std::wstring> FieldOf(const ITunesTrack& track, WalkField field) {
  return field == WalkField::Artist ? track.Artist() : track.Album();
}

// Plays the first track of the next or previous block by artist or album; true when a track
// was started.
bool WalkPlaylist(CommandContext& context, WalkField field, WalkDirection direction) {
  const CITunesCOM& bridge = *context.bridge;
  if (!bridge.ITunesWindow() || !bridge.Attached()) return false;
  const ITunesPlaylist playlist = bridge.ITunes().CurrentPlaylist();
  if (!playlist) return false;
  const ITunesTrack current = bridge.ITunes().CurrentTrack();
  if (!current) return false;
  const std::optional<int32_t> index = current.PlayOrderIndex();
  if (!index) return false;
  const ITunesTrackCollection tracks = playlist.Tracks();
  if (!tracks) return false;

  const std::optional<int> start =
      FindBlockStart(direction, *index, FieldOf(current, field), [&](int at) {
        WalkTrack found;
        const ITunesTrack track = tracks.ItemByPlayOrder(at);
        found.exists = static_cast<bool>(track);
        if (found.exists) found.value = FieldOf(track, field);
        return found;
      });
  if (!start) return false;
  const ITunesTrack target = tracks.ItemByPlayOrder(*start);
  if (!target || !target.Play()) return false;
  LogEvent(LogLevel::Info, "command", "play-order-started", FormatText(L"playing play-order index %d", *start));
  return true;
}

}  // namespace

bool NextArtistCommand(CommandContext& context) {
  return WalkPlaylist(context, WalkField::Artist, WalkDirection::Next);
}
bool PrevArtistCommand(CommandContext& context) {
  return WalkPlaylist(context, WalkField::Artist, WalkDirection::Previous);
}
bool NextAlbumCommand(CommandContext& context) {
  return WalkPlaylist(context, WalkField::Album, WalkDirection::Next);
}
bool PrevAlbumCommand(CommandContext& context) {
  return WalkPlaylist(context, WalkField::Album, WalkDirection::Previous);
}

bool QuickPlaylistCommand(CommandContext& context) {
  const CITunesCOM& bridge = *context.bridge;
  if (!bridge.Attached()) return false;
  const ITunesSource library = bridge.ITunes().LibrarySource();
  if (!library) return false;
  const ITunesPlaylistCollection playlists = library.Playlists();
  if (!playlists) return false;
  const Settings& settings = *context.settings;
  const std::wstring name = FieldString(settings.QuickPlaylist);
  const ITunesPlaylist playlist = playlists.ItemByName(name);
  if (!playlist) {
    LogEvent(LogLevel::Warning, "command", "playlist-not-found", FormatText(L"no playlist named \"%ls\"", name.c_str()));
    return false;
  }
  return playlist.PlayFirstTrack();
}

}  // namespace plk
