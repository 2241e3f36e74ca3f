#pragma once
// The stand-in player's music library: tracks with their fields and artworks, playlists, and the
// player state it starts in. A text that is absent (std::nullopt) reaches callers as a null string.
#include <optional>
#include <string>
#include <vector>

namespace standin {

using OptText = std::optional<std::wstring>;

struct ArtworkInfo {
  int format = 1;  // 1 JPEG, 2 PNG, 3 BMP; 0 and other values are written too
  std::vector<std::wstring> failing;  // member names whose calls fail (e.g. SaveArtworkToFile)
  std::wstring picture;  // a picture file of the library's own, saved as it is; empty: one drawn
};

struct TrackInfo {
  int id = 0;  // 1-based position in the library
  OptText name, artist, album, composer, grouping, comment;
  int rating = 0;
  int trackNumber = 0;
  int trackCount = 0;
  int duration = 180;  // seconds
  int bitRate = 256;   // kbit/s
  OptText genre, albumArtist, kindText, location;
  int year = 0;
  int playedCount = 0;
  int kind = 1;         // 1 a file track
  bool deleted = false;  // removed from the library; its objects answer "object deleted"
  std::vector<ArtworkInfo> artworks;
  std::vector<std::wstring> failing;  // member names whose reads fail, as the fixture asks
};

struct PlaylistInfo {
  std::wstring name;
  std::vector<int> tracks;  // indexes into Library::tracks, in the playlist's own order
  bool shuffle = false;
  int repeat = 0;  // 0 off, 1 one, 2 all
};

enum class PlayState { Stopped, Paused, Playing };

struct StartState {
  PlayState state = PlayState::Stopped;
  std::wstring playlist;  // empty: no current playlist
  int track = 0;          // play-order index in that playlist; 0: no current track
  int position = 0;
  int volume = 50;
  bool mute = false;
};

struct Library {
  std::vector<TrackInfo> tracks;
  std::vector<PlaylistInfo> playlists;  // the first is always "Library", holding every track
  bool hasSource = true;
  unsigned seed = 1;  // shuffle order is reproducible from it
  StartState start;
};

bool Fails(const std::vector<std::wstring>& failing, const wchar_t* member);

}  // namespace standin
