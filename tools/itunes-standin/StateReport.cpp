/*
 * Turns the player's state and a playlist's play order into text for the control channel.
 * StateReport appends key=value lines to one string in a fixed order, taking playback facts from
 * the model and window facts from the caller, and leaves out the playlist or track block when
 * there is no current one. OrderReport writes one row per entry of the order. Neither changes the
 * model.
 */
#include "tools/itunes-standin/StateReport.h"

namespace standin {

namespace {

// Keeps a value on one line and, in OrderReport, inside its tab-separated column. The backslash is
// doubled so that a reader can tell a backslash followed by n in the text from an escaped line
// break.
std::wstring Escaped(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    switch (c) {
      case L'\\': out += L"\\\\"; break;
      case L'\n': out += L"\\n"; break;
      case L'\r': out += L"\\r"; break;
      case L'\t': out += L"\\t"; break;
      default: out += c;
    }
  }
  return out;
}

void Line(std::wstring& out, const wchar_t* key, const std::wstring& value) {
  out += key;
  out += L'=';
  out += Escaped(value);
  out += L'\n';
}

// Literals need this overload: they convert equally well to std::wstring and to OptText, so the
// call would otherwise be ambiguous.
void Line(std::wstring& out, const wchar_t* key, const wchar_t* value) { Line(out, key, std::wstring(value)); }

void Line(std::wstring& out, const wchar_t* key, long value) { Line(out, key, std::to_wstring(value)); }

// A text that is present but empty still prints, as the key and = with nothing after it, which
// keeps it distinct from null.
void Line(std::wstring& out, const wchar_t* key, const OptText& value) {
  if (value) Line(out, key, *value);
}

const wchar_t* StateName(PlayState s) {
  switch (s) {
    case PlayState::Playing: return L"playing";
    case PlayState::Paused: return L"paused";
    // Any state other than Playing and Paused is reported as stopped.
    default: return L"stopped";
  }
}

}  // namespace

std::wstring StateReport(const PlayerModel& model, const WindowFacts& window, int sinks) {
  std::wstring out;
  Line(out, L"player", StateName(model.State()));
  // The sign alone decides: 2 reads as fastforward, -1 as rewind and 0 as none.
  Line(out, L"seek", model.Seek() > 0 ? L"fastforward" : model.Seek() < 0 ? L"rewind" : L"none");
  // Negative when there is no current playlist; Playlist(p) must not be called then.
  int p = model.CurrentPlaylist();
  if (p >= 0) {
    Line(out, L"playlist", model.Playlist(p).name);
    Line(out, L"shuffle", model.Playlist(p).shuffle ? 1 : 0);
    Line(out, L"repeat", model.Playlist(p).repeat);
  }
  Entry cur = model.Current();
  if (cur.Valid()) {
    const TrackInfo& t = model.TrackOf(cur);
    Line(out, L"track.id", t.id);
    Line(out, L"track.playOrderIndex", model.PlayOrderIndex(cur));
    Line(out, L"track.name", t.name);
    Line(out, L"track.artist", t.artist);
    Line(out, L"track.album", t.album);
    Line(out, L"track.composer", t.composer);
    Line(out, L"track.grouping", t.grouping);
    Line(out, L"track.comment", t.comment);
    Line(out, L"track.rating", t.rating);
    Line(out, L"track.trackNumber", t.trackNumber);
    Line(out, L"track.trackCount", t.trackCount);
    Line(out, L"track.duration", t.duration);
    Line(out, L"track.bitRate", t.bitRate);
    Line(out, L"track.genre", t.genre);
    Line(out, L"track.year", t.year);
    Line(out, L"track.playedCount", t.playedCount);
    Line(out, L"track.kind", t.kind);
    Line(out, L"track.kindAsString", t.kindText);
    Line(out, L"track.location", t.location);
    Line(out, L"track.albumArtist", t.albumArtist);
    // Joins the formats in artwork order, so formats 1 and 2 give 1,2. A track without artwork
    // still gets the line, with an empty value.
    std::wstring formats;
    for (const auto& a : t.artworks) formats += (formats.empty() ? L"" : L",") + std::to_wstring(a.format);
    Line(out, L"track.artwork", formats);
  }
  Line(out, L"position", model.Position());
  Line(out, L"volume", model.Volume());
  Line(out, L"mute", model.Mute() ? 1 : 0);
  Line(out, L"window.title", window.title);
  Line(out, L"window.visible", window.visible ? 1 : 0);
  Line(out, L"window.minimized", window.minimized ? 1 : 0);
  Line(out, L"window.foreground", window.foreground ? 1 : 0);
  Line(out, L"search", window.search);
  Line(out, L"window.searchFocus", window.searchFocus ? 1 : 0);
  Line(out, L"sinks", sinks);
  return out;
}

std::wstring OrderReport(const PlayerModel& model, int playlist) {
  std::wstring out;
  const auto& order = model.Order(playlist);
  for (size_t i = 0; i < order.size(); ++i) {
    // order[i] is an item's place within the playlist, not a track id, so it needs the playlist
    // beside it to find the track. The printed index is i + 1.
    const TrackInfo& t = model.TrackOf(Entry{playlist, order[i]});
    out += std::to_wstring(i + 1) + L'\t' + std::to_wstring(t.id) + L'\t' +
           Escaped(t.name.value_or(L"")) + L'\t' + Escaped(t.artist.value_or(L"")) + L'\t' +
           Escaped(t.album.value_or(L"")) + L'\n';
  }
  return out;
}

}  // namespace standin
