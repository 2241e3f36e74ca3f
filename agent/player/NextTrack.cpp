// The next track read ahead: after a change shown, the track that follows in the current
// playlist's play order (its shuffle included) is read in steps from the bridge's thread's
// message loop, each a few calls, once the display has the current track: the track, its
// snapshot, its cover written to a file of its own and its display drawn by the display's thread.
// A play event that brings it (one read: its database id) puts that picture up at once.
#include "agent/player/CITunesCOM.h"

#include <utility>

#include "agent/player/ArtFileName.h"
#include "render/ExpandTemplate.h"
#include "common/DiagnosticsLog.h"
#include "common/FixedText.h"
#include "common/win/RemoveFile.h"
#include "common/win/SystemError.h"
#include "common/win/TempFolder.h"

namespace plk {

namespace {

// A step that finds the bridge inside a step of its own comes again this much later.
constexpr UINT kStepAgainMs = 10;
constexpr int32_t kRepeatAll = 2;

}  // namespace

void CITunesCOM::PrepareNextTrack() {
  DropPrepared();
  if (!display_.prepare || !Attached() || Leaving()) return;
  next_.stage = PrepStage::Find;
  steps_.Ask();
}

void CITunesCOM::DropPrepared(bool tellDisplay) {
  steps_.Cancel();
  RemoveFile(next_.artFile, "art", "art-file-not-deleted");
  next_ = PreparedTrack{};  // lets go of a track held between two steps
  if (std::exchange(drawnAhead_, false) && tellDisplay && display_.prepare) display_.prepare(L"", L"", L"");
}

void CITunesCOM::StepPreparation() {
  if (next_.stage == PrepStage::None || next_.stage == PrepStage::Ready) return;
  // Other work for iTunes comes first: what was read so far is dropped, read again after the
  // next change.
  if (!Attached() || Leaving() || (workWaiting_ && workWaiting_())) {
    DropPrepared();
    return;
  }
  if (gate_.Busy()) {
    steps_.Ask(kStepAgainMs);
    return;
  }
  Exclusively([this] {
    // An event inside this step's calls may drop the preparation or start it again: what a
    // step read is kept only when the preparation it was for is still the one under way.
    const PrepStage stage = next_.stage;
    const ITunesTrack track = next_.track;
    const unsigned serial = ++prepSerial_;
    const auto current = [&] { return next_.stage == stage && prepSerial_ == serial; };
    bool goOn = false;
    switch (stage) {
      case PrepStage::Find: {
        ITunesTrack found = FindNextTrack();
        if (!current()) return;
        goOn = static_cast<bool>(found);
        next_.track = std::move(found);
        next_.stage = PrepStage::Read;
        break;
      }
      case PrepStage::Read: {
        const std::optional<int32_t> id = track.TrackDatabaseID();
        TrackSnapshot snapshot;
        unsigned fields = 0;
        const bool read = id && ReadSnapshotOf(track, snapshot, fields);
        if (!current()) return;
        goOn = read;
        next_.id = id.value_or(0);
        next_.snapshot = std::move(snapshot);
        next_.fieldsRead = fields;
        next_.stage = PrepStage::Cover;
        break;
      }
      case PrepStage::Cover: {
        HeldArtwork held;
        std::wstring artFile, shownAs;
        if (ExportArtworkOf(track, held, &artFile)) {
          // Named by its format as iTunes names it, unless this format was known before.
          const std::optional<int32_t> format = held.formatKnown ? artFormat_ : held.artwork.Format();
          shownAs = ArtFilePath(TempFolder(), format.value_or(artFormat_.value_or(0)));
        }
        held = HeldArtwork{};
        if (!current()) {
          RemoveFile(artFile, "art", "art-file-not-deleted");
          return;
        }
        next_.artFile = artFile;
        next_.track = ITunesTrack();
        if (!connection_.ITunes() || !connection_.ITunes().Reachable()) break;
        next_.shownAs = shownAs;
        std::wstring text = FieldString(settings_.OSDFormat);
        plk::ExpandTemplate(text, next_.snapshot);
        display_.prepare(text, next_.artFile, next_.shownAs);
        drawnAhead_ = true;
        next_.stage = PrepStage::Ready;
        LogEvent(LogLevel::Info, "display", "next-track-read-ahead", L"next track read ahead");
        goOn = true;
        break;
      }
      default:
        return;
    }
    if (!goOn)
      DropPrepared();
    else if (next_.stage != PrepStage::Ready)
      steps_.Ask();
  });
}

ITunesTrack CITunesCOM::FindNextTrack() {
  const ITunesApp& itunes = connection_.ITunes();
  std::optional<int32_t> index;
  {
    const ITunesTrack current = itunes.CurrentTrack();
    if (!current) return {};
    index = current.PlayOrderIndex();
  }
  if (!index || *index < 1) return {};
  const ITunesPlaylist playlist = itunes.CurrentPlaylist();
  if (!playlist) return {};
  const ITunesTrackCollection tracks = playlist.Tracks();
  if (!tracks) return {};
  const std::optional<int32_t> count = tracks.Count();
  if (!count) return {};
  int32_t wanted = *index + 1;
  // After the last track the playlist starts again only when it repeats as a whole.
  if (wanted > *count) {
    if (playlist.SongRepeat().value_or(0) != kRepeatAll) return {};
    wanted = 1;
  }
  return tracks.ItemByPlayOrder(wanted);
}

bool CITunesCOM::ShowPreparedFor(const ITunesTrack& track) {
  const std::optional<int32_t> id = track.TrackDatabaseID();
  if (!id || *id != next_.id || !connection_.ITunes().Reachable()) return false;
  snapshot_ = std::move(next_.snapshot);
  fieldsRead_ = next_.fieldsRead;
  snapshotTaken_ = true;
  snapshotRefused_ = false;
  ParseTags();
  // The cover takes the current track's name before the display is told it: a picture that has
  // to be drawn after all reads the right file.
  const std::wstring lastArt = std::move(artPath_);
  artPath_.clear();
  if (!next_.artFile.empty()) {
    if (MoveFileExW(next_.artFile.c_str(), next_.shownAs.c_str(), MOVEFILE_REPLACE_EXISTING))
      artPath_ = next_.shownAs;
    else
      SystemError::Last().Log(LogLevel::Warning, "art", "art-file-not-renamed", next_.shownAs);
    next_.artFile.clear();
  }
  next_ = PreparedTrack{};
  drawnAhead_ = false;  // the display lets go of its picture as it shows it
  LogEvent(LogLevel::Info, "display", "shown-as-read-ahead", L"shown as read ahead");
  ShowNewTrack();
  SetiTunesTitle(false);
  if (lastArt != artPath_) RemoveFile(lastArt, "art", "art-file-not-deleted");
  if (trackChanged_) trackChanged_();
  PrepareNextTrack();
  return true;
}

}  // namespace plk
