// The track refresh of the bridge: the snapshot of the current track, its cover file, iTunes' window
// title and the texts of the track display. It reports what it did through what the agent gave
// the bridge: the display (BridgeDisplay), the track-change callback and its thread's window.
#include "agent/player/CITunesCOM.h"

#include <cwchar>
#include <utility>

#include "agent/player/ArtFileName.h"
#include "agent/player/ArtFileSave.h"
#include "render/ExpandTemplate.h"
#include "agent/player/PlayerWindow.h"
#include "render/SnapshotFields.h"
#include "agent/player/Tags.h"
#include "agent/player/TrackReadings.h"
#include "common/DiagnosticsLog.h"
#include "common/FixedText.h"
#include "common/win/RemoveFile.h"
#include "common/win/SystemError.h"
#include "common/win/TempFolder.h"
#include "common/win/WindowTimer.h"

namespace plk {

namespace {

LONGLONG Now() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);  // cannot fail since Windows XP
  return t.QuadPart;
}

double MsSince(LONGLONG since) {
  static const double perMs = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);  // cannot fail since Windows XP
    return static_cast<double>(f.QuadPart) / 1000.0;
  }();
  return static_cast<double>(Now() - since) / perMs;
}


}  // namespace

void CITunesCOM::ShowNewTrack() {
  if (gate_.On(GateInput::TrackShown) == GateAction::Show && !(display_.promptUp && display_.promptUp())) {
    ShowTrackInfoNow();
    return;
  }
  if (!gate_.HoldsDisplay()) heldForPrompt_ = true;  // else the gate shows it when answered
  LogEvent(LogLevel::Info, "display", "track-held-for-prompt", L"new track held until the prompt closes");
}

void CITunesCOM::ShowHeldTrack() {
  if (!std::exchange(heldForPrompt_, false) || !Attached()) return;  // nothing held, or nothing to show
  Exclusively([this] { ShowTrackInfoNow(); });
}

void CITunesCOM::RefreshTrack() {
  Exclusively([this] { RefreshTrackNow(); });
}

void CITunesCOM::RefreshTrackNow(ITunesTrack track, bool show, LONGLONG since) {
  if (!since) since = Now();
  if (show && display_.quietForAutomatic && display_.quietForAutomatic()) {
    LogEvent(LogLevel::Info, "display", "track-not-shown-full-screen", L"new track not shown: a full-screen program is in front");
    show = false;
  }
  // The track read ahead, when this is it; else what was read ahead is of no use any more.
  if (show && track && next_.stage == PrepStage::Ready && ShowPreparedFor(track)) return;
  DropPrepared();
  // One current track for the snapshot and the art.
  if (!track && connection_.ITunes()) track = connection_.ITunes().CurrentTrack();
  TakeSnapshotOf(track);
  snapshotRefused_ = !snapshotTaken_ && Attached() && connection_.ITunes().Refusing();
  if (snapshotRefused_) {
    LogEvent(LogLevel::Warning, "com", "track-reads-refused", L"iTunes refused the track's reads: taken again once it accepts calls");
    if (HWND agent = host_) StartTimer(agent, kRefreshRetryTimer, kRefreshRetryMs, "player", "refresh-timer-not-set");
  }
  // The tags are parsed from a fresh snapshot only: the kept one already holds them joined.
  if (snapshotTaken_) ParseTags();
  // Not shown (the connect's refresh): iTunes' window is renamed as soon as the track is read,
  // before its cover is written. Shown: the picture goes up first; iTunes' window is renamed,
  // the last track's file deleted and iTunes' objects let go of once the display has it.
  if (!show) SetiTunesTitle(false);
  const std::wstring lastArt = std::move(artPath_);
  artPath_.clear();
  HeldArtwork held;
  if (Attached() && track && !Leaving()) {
    // A cover that would miss the frame follows the text in this refresh, where the text comes
    // up faint at the start of a fade-in (on a display that is up it would jump). The frame is
    // missed by the export, the drawing and the apply together, each as long as it took last.
    if (show && !gate_.HoldsDisplay() && !(display_.promptUp && display_.promptUp()) && display_.fadesInFromHidden &&
        display_.fadesInFromHidden()) {
      const double showMs = display_.coverShowMs ? display_.coverShowMs() : 0;
      if (MsSince(since) + exportMs_ + showMs > kFrameMs) ShowTrackInfoNow();
    }
    const LONGLONG exportStart = Now();
    if (ExportArtworkOf(track, held)) exportMs_ = MsSince(exportStart);
  }
  if (show) ShowNewTrack();
  NameArtByFormat(held);
  if (show) SetiTunesTitle(false);
  // Unless the new art was written over it under the same name.
  if (lastArt != artPath_) RemoveFile(lastArt, "art", "art-file-not-deleted");
  if (trackChanged_) trackChanged_();
  if (show && snapshotTaken_) PrepareNextTrack();
}

void CITunesCOM::RetryRefusedRefresh() {
  HWND agent = host_;
  if (!snapshotRefused_ || !Attached() || !connection_.ITunes()) {
    if (agent) StopTimer(agent, kRefreshRetryTimer);
    snapshotRefused_ = showAfterRetry_ = false;
    return;
  }
  // Inside a step, or while calls would fail at once: the timer comes again.
  if (gate_.Busy() || !connection_.ITunes().Reachable()) return;
  if (agent) StopTimer(agent, kRefreshRetryTimer);
  Exclusively([this] {
    RefreshTrackNow();
    if (!snapshotRefused_ && std::exchange(showAfterRetry_, false)) ShowTrackInfoNow();
  });
}

unsigned CITunesCOM::FieldsWanted() const {
  return FieldsUsedBy(FieldString(settings_.OSDFormat)) | FieldsUsedBy(FieldString(settings_.iTunesTitle)) |
         FieldsUsedBy(FieldString(settings_.CSIFormat));
}

void CITunesCOM::TakeSnapshotOf(const ITunesTrack& track) {
  snapshotTaken_ = false;
  if (!connection_.ITunes() || !track) return;
  TrackSnapshot read;
  unsigned fields = 0;
  if (!ReadSnapshotOf(track, read, fields)) return;
  snapshot_ = std::move(read);
  fieldsRead_ = fields;
  snapshotTaken_ = true;
}

bool CITunesCOM::ReadSnapshotOf(const ITunesTrack& track, TrackSnapshot& snapshot, unsigned& fields) const {
  const unsigned wanted = FieldsWanted();
  TrackReadings readings;
  readings.artist = track.Artist();
  readings.name = track.Name();
  readings.album = track.Album();
  readings.tagText = settings_.TagField == 0 ? track.Comment() : track.Grouping();
  if (wanted & kFieldComposer) readings.composer = track.Composer();
  readings.rating = track.Rating();
  if (wanted & kFieldTrackCount) readings.trackCount = track.TrackCount();
  if (wanted & kFieldDuration) readings.duration = track.Duration();
  if (wanted & kFieldBitRate) readings.bitRate = track.BitRate();
  if (wanted & kFieldTrackNumber) readings.trackNumber = track.TrackNumber();
  // Let go of in the middle (iTunes about to quit, gone, or not answering): the last track's
  // values stay rather than a snapshot of failed reads.
  if (!connection_.ITunes() || !connection_.ITunes().Reachable()) return false;
  snapshot = SnapshotFromReadings(readings, settings_.OSDShowMissingTags);
  fields = wanted;
  return true;
}

void CITunesCOM::CompleteSnapshot(unsigned fields) {
  const unsigned missing = fields & ~fieldsRead_;
  if (!missing || !Attached() || !connection_.ITunes()) return;
  Exclusively([&] {
  const ITunesTrack track = connection_.ITunes().CurrentTrack();
  if (!track) return;
  TrackReadings readings;
  if (missing & kFieldComposer) readings.composer = track.Composer();
  if (missing & kFieldTrackCount) readings.trackCount = track.TrackCount();
  if (missing & kFieldDuration) readings.duration = track.Duration();
  if (missing & kFieldBitRate) readings.bitRate = track.BitRate();
  if (missing & kFieldTrackNumber) readings.trackNumber = track.TrackNumber();
  if (!connection_.ITunes() || !connection_.ITunes().Reachable()) return;
  const TrackSnapshot read = SnapshotFromReadings(readings, settings_.OSDShowMissingTags);
  if (missing & kFieldComposer) snapshot_.composer = read.composer;
  if (missing & kFieldTrackCount) snapshot_.trackCount = read.trackCount;
  if (missing & kFieldDuration) snapshot_.duration = read.duration;
  if (missing & kFieldBitRate) snapshot_.bitRate = read.bitRate;
  if (missing & kFieldTrackNumber) snapshot_.trackNumber = read.trackNumber;
  fieldsRead_ |= missing;
  });
}

void CITunesCOM::ParseTags() { plk::ParseTags(snapshot_.tagText, tags_); }

void CITunesCOM::DeleteArtFile() {
  RemoveFile(artPath_, "art", "art-file-not-deleted");
  artPath_.clear();
  DropPrepared();
}

bool CITunesCOM::ExportArtwork() {
  if (!Attached()) return false;
  const ITunesTrack track = connection_.ITunes().CurrentTrack();
  if (!track) return false;
  HeldArtwork held;
  const bool exported = ExportArtworkOf(track, held);
  NameArtByFormat(held);
  return exported;
}

bool CITunesCOM::ExportArtworkOf(const ITunesTrack& track, HeldArtwork& held, std::wstring* preparedFile) {
  held.artworks = track.Artwork();
  if (!held.artworks) return false;
  const std::optional<int32_t> count = held.artworks.Count();
  if (!count) return false;
  const std::wstring folder = TempFolder();
  if (folder.empty()) return false;
  // The picture shown is the last one iTunes can save: walked from the last down, the first
  // that saves is it, and no other file is written.
  for (int32_t i = *count; i >= 1; --i) {
    ITunesArtwork artwork = held.artworks.Item(i);
    if (!artwork) continue;
    // A library's artworks mostly share one format, and the picture is read by its content: it is
    // written under the last format's name, which NameArtByFormat puts right once it is shown.
    const std::optional<int32_t> format = artFormat_ ? artFormat_ : artwork.Format();
    if (!format) continue;
    const std::wstring path = preparedFile ? PreparedArtFilePath(folder, *format) : ArtFilePath(folder, *format);
    if (path.size() > MAX_PATH) continue;
    if (SaveArtworkIntoNewFile(artwork, path)) {
      held.formatKnown = !artFormat_;
      artFormat_ = format;
      (preparedFile ? *preparedFile : artPath_) = path;
      held.artwork = std::move(artwork);
      return true;
    }
    if (!connection_.ITunes().Reachable()) break;
  }
  return false;
}

void CITunesCOM::NameArtByFormat(const HeldArtwork& held) {
  if (!held.artwork || held.formatKnown || artPath_.empty()) return;
  const std::optional<int32_t> format = held.artwork.Format();
  if (!format) return;  // the file keeps the name it was written under
  artFormat_ = format;
  const std::wstring named = ArtFilePath(TempFolder(), *format);
  if (named == artPath_ || named.size() > MAX_PATH) return;
  if (MoveFileExW(artPath_.c_str(), named.c_str(), MOVEFILE_REPLACE_EXISTING))
    artPath_ = named;
  else
    SystemError::Last().Log(LogLevel::Warning, "art", "art-file-not-renamed", named);
}

void CITunesCOM::SetiTunesTitle(bool restore) {
  if (!Attached() || (Leaving() && !restore)) return;
  if (!restore && snapshotRefused_) return;  // the snapshot is the last track's
  std::wstring text = L"iTunes";
  if (!restore) {
    CompleteSnapshot(FieldsWanted());  // a reload may have brought templates with new fields
    text = FieldString(settings_.iTunesTitle);
    ExpandTemplate(text);
  }
  if (text.empty() || !connection_.Window()) return;
  if (!SetPlayerWindowText(connection_.Window(), text.c_str()))
    LogEvent(LogLevel::Warning, "connect", "player-window-title-late", FormatText(L"iTunes' window did not take its title in %u ms", kPlayerWindowTimeoutMs));
}

void CITunesCOM::ShowTrackInfo() {
  Exclusively([this] { ShowTrackInfoNow(); });
}

void CITunesCOM::ShowTrackInfoNow() {
  if (snapshotRefused_) {
    showAfterRetry_ = true;  // shown by the retry, never as the last track's
    return;
  }
  CompleteSnapshot(FieldsWanted());
  std::wstring text = FieldString(settings_.OSDFormat);
  ExpandTemplate(text);
  ShowOnOsd(text, true);
}

void CITunesCOM::ExpandTemplate(std::wstring& text) {
  // Every field a pass uses is read, also one a field read before brings in; each round reads
  // at least one more, or stops.
  for (unsigned used = FieldsUsedByExpansion(text, snapshot_); used & ~fieldsRead_;
       used = FieldsUsedByExpansion(text, snapshot_)) {
    const unsigned before = fieldsRead_;
    CompleteSnapshot(used);
    if (fieldsRead_ == before) break;
  }
  plk::ExpandTemplate(text, snapshot_);
}

void CITunesCOM::ShowOnOsd(const std::wstring& text, bool trackDisplay) {
  if (display_.show) display_.show(text, trackDisplay, artPath_);
}

void CITunesCOM::ShowExpanded(const wchar_t* text) {
  if (!text) return;
  std::wstring expanded = text;
  CompleteSnapshot(FieldsUsedBy(expanded));
  ExpandTemplate(expanded);
  ShowOnOsd(expanded, false);
}

}  // namespace plk
