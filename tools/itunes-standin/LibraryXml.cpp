/*
 * Turns library XML into a Library, from text or from a file. Parsing goes from the root to the
 * tracks, then the playlists, then the player state, because playlist entries are checked against
 * the tracks already read. The small helpers read single attributes and leave the struct's default
 * in place when one is absent. The first error ends the parse with a message.
 */
#include "tools/itunes-standin/LibraryXml.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace standin {

bool Fails(const std::vector<std::wstring>& failing, const wchar_t* member) {
  for (const auto& f : failing)
    if (f == member) return true;
  return false;
}

namespace {

// Keeps a missing attribute apart from an empty one: the first gives no value, the second an empty
// string.
OptText Text(const pugi::xml_node& n, const char* name) {
  pugi::xml_attribute a = n.attribute(name);
  if (!a) return std::nullopt;
  return pugi::as_wide(a.value());
}

// A missing attribute counts as success and leaves out alone, so a track without Duration keeps
// 180. Present but malformed text such as "12a" fails.
bool Number(const pugi::xml_node& n, const char* name, int& out, std::string& error) {
  pugi::xml_attribute a = n.attribute(name);
  if (!a) return true;
  char* end = nullptr;
  long v = std::strtol(a.value(), &end, 10);
  // Empty text needs its own test, since strtol stops at once on the terminator and would report
  // 0.
  if (!*a.value() || *end) {
    error = std::string("attribute ") + name + " is not a number: \"" + a.value() + "\"";
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

// Starts from the current value so that a missing attribute changes nothing. Flags are numbers: 0
// is false, other numbers are true, and a word such as "yes" is an error.
bool Flag(const pugi::xml_node& n, const char* name, bool& out, std::string& error) {
  int v = out ? 1 : 0;
  if (!Number(n, name, v, error)) return false;
  out = v != 0;
  return true;
}

// Splits at white space; empty text gives an empty list.
std::vector<std::wstring> Words(const char* text) {
  std::vector<std::wstring> out;
  std::istringstream in(text);
  std::string w;
  while (in >> w) out.push_back(pugi::as_wide(w));
  return out;
}

}  // namespace

// Fills a local Library and moves it to out only at the end, so out is untouched when parsing
// fails.
bool ParseLibraryXml(const std::string& utf8Text, Library& out, std::string& error) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(utf8Text.data(), utf8Text.size());
  if (!parsed) {
    error = std::string("XML error at offset ") + std::to_string(parsed.offset) + ": " +
            parsed.description();
    return false;
  }
  pugi::xml_node root = doc.child("library");
  if (!root) {
    error = "no <library> element";
    return false;
  }
  Library lib;
  int seed = 1;
  if (!Number(root, "seed", seed, error)) return false;
  lib.seed = static_cast<unsigned>(seed);
  lib.hasSource = std::string(root.attribute("source").as_string("yes")) != "none";

  PlaylistInfo all;
  all.name = L"Library";
  for (pugi::xml_node t : root.children("track")) {
    TrackInfo track;
    // Taken before the track is added: the first track finds a size of 0 and gets id 1, while its
    // index in the full playlist below is 0.
    track.id = static_cast<int>(lib.tracks.size()) + 1;
    track.name = Text(t, "Name");
    track.artist = Text(t, "Artist");
    track.album = Text(t, "Album");
    track.composer = Text(t, "Composer");
    track.grouping = Text(t, "Grouping");
    track.comment = Text(t, "Comment");
    track.genre = Text(t, "Genre");
    track.albumArtist = Text(t, "AlbumArtist");
    track.kindText = Text(t, "KindAsString");
    track.location = Text(t, "Location");
    if (!Number(t, "Rating", track.rating, error) ||
        !Number(t, "TrackNumber", track.trackNumber, error) ||
        !Number(t, "TrackCount", track.trackCount, error) ||
        !Number(t, "Duration", track.duration, error) ||
        !Number(t, "BitRate", track.bitRate, error) || !Number(t, "Year", track.year, error) ||
        !Number(t, "PlayedCount", track.playedCount, error) || !Number(t, "Kind", track.kind, error))
      return false;
    track.failing = Words(t.attribute("failing").value());
    for (pugi::xml_node a : t.children("artwork")) {
      ArtworkInfo art;
      if (!Number(a, "Format", art.format, error)) return false;
      art.failing = Words(a.attribute("failing").value());
      art.picture = pugi::as_wide(a.attribute("picture").value());
      track.artworks.push_back(art);
    }
    all.tracks.push_back(static_cast<int>(lib.tracks.size()));
    lib.tracks.push_back(std::move(track));
  }
  // Goes in ahead of the playlists from the XML, because the full one must be at index 0.
  lib.playlists.push_back(std::move(all));

  for (pugi::xml_node p : root.children("playlist")) {
    PlaylistInfo pl;
    pl.name = pugi::as_wide(p.attribute("Name").value());
    if (!Flag(p, "Shuffle", pl.shuffle, error) || !Number(p, "SongRepeat", pl.repeat, error))
      return false;
    std::istringstream in(p.attribute("tracks").value());
    std::string word;
    while (in >> word) {
      char* end = nullptr;
      long n = std::strtol(word.c_str(), &end, 10);
      // With 20 tracks, "20" is stored as index 19, while "0", "21" and "5x" are errors.
      if (*end || n < 1 || n > static_cast<long>(lib.tracks.size())) {
        error = "playlist \"" + std::string(p.attribute("Name").value()) +
                "\" names no track " + word;
        return false;
      }
      pl.tracks.push_back(static_cast<int>(n) - 1);
    }
    lib.playlists.push_back(std::move(pl));
  }
  // Without this element the defaults remain: stopped, no current playlist, volume 50.
  if (pugi::xml_node s = root.child("player")) {
    std::string state = s.attribute("state").as_string("stopped");
    if (state == "playing")
      lib.start.state = PlayState::Playing;
    else if (state == "paused")
      lib.start.state = PlayState::Paused;
    else if (state == "stopped")
      lib.start.state = PlayState::Stopped;
    else {
      error = "unknown player state \"" + state + "\"";
      return false;
    }
    // The name is not compared with the playlists here, so a misspelt one still parses.
    lib.start.playlist = pugi::as_wide(s.attribute("playlist").value());
    if (!Number(s, "track", lib.start.track, error) ||
        !Number(s, "position", lib.start.position, error) ||
        !Number(s, "volume", lib.start.volume, error) || !Flag(s, "mute", lib.start.mute, error))
      return false;
  }
  out = std::move(lib);
  return true;
}

bool LoadLibraryFile(const std::wstring& path, Library& out, std::string& error) {
#ifdef _WIN32
  // The Windows stream takes the wide path directly, so characters outside the ANSI code page
  // survive. Binary mode keeps the bytes as they are, and error offsets match the file.
  std::ifstream in(path.c_str(), std::ios::binary);
#else
  std::ifstream in(pugi::as_utf8(path), std::ios::binary);
#endif
  if (!in) {
    error = "cannot read " + pugi::as_utf8(path);
    return false;
  }
  std::ostringstream text;
  // An empty file gives empty text, which the XML parser then reports as an error.
  text << in.rdbuf();
  return ParseLibraryXml(text.str(), out, error);
}

}  // namespace standin
