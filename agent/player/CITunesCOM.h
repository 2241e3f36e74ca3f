#pragma once
// The player bridge: the one object through which the agent reaches iTunes. It finds or starts
// iTunes, follows its events, keeps the snapshot of the current track with its exported album
// art, renames iTunes' window and shows the track on the display the agent gives it. One per agent,
// on the player thread (PlayerThread.h), which alone calls it. Its parts: the connection
// (PlayerConnection.h) and the gate of events that arrive during its own steps (EventGate.h).
#include <windows.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "agent/player/BridgeDisplay.h"
#include "agent/player/EventGate.h"
#include "agent/player/ITunesApp.h"
#include "agent/player/ITunesIds.h"
#include "agent/player/PlayerConnection.h"
#include "agent/player/StepWindow.h"
#include "agent/player/Tags.h"
#include "render/TrackSnapshot.h"
#include "common/Settings.h"

namespace plk {

class CITunesCOM : private PlayerConnection::Listener {
 public:
  // Makes the calling thread a COM single-threaded apartment.
  CITunesCOM();
  // Lets go of iTunes, deletes the temporary art file and leaves the apartment.
  ~CITunesCOM();
  CITunesCOM(const CITunesCOM&) = delete;
  CITunesCOM& operator=(const CITunesCOM&) = delete;

  // What the bridge works with: its copy of the settings (the templates, the tag field, the
  // missing-value rule), where it shows its texts (nowhere until given), and whom it tells after
  // each new snapshot (the tray's tooltip follows the track).
  void UseSettings(const Settings& settings) {
    settings_ = settings;
    DropPrepared();  // drawn by the old templates
  }
  void ShowOn(BridgeDisplay display) { display_ = std::move(display); }
  void TellTrackChangesTo(std::function<void()> trackChanged) { trackChanged_ = std::move(trackChanged); }
  // The window of the bridge's own thread: it gets the refresh's retry timer and is told when
  // iTunes is gone (WM_ITUNESLOST) or about to quit (WM_ITUNESQUITTING). None: nobody is told.
  void ReportTo(HWND window) {
    host_ = window;
    connection_.ReportTo(window);
  }
  // Set by another thread when the agent is ending: from then on the bridge neither renames
  // iTunes nor writes a cover (PutBackForExit without the bridge's own thread).
  void StopChangingOutsideWhen(const std::atomic<bool>* leaving) { leavingFlag_ = leaving; }

  // Connection.
  void Connect(bool startIfNotRunning);
  void Disconnect();
  void QuitiTunes();
  // Tray double-click while not connected: connects again if iTunes' window is there.
  void Reconnect();
  // The connection's one state (PlayerConnection.h), and the two questions the commands ask of
  // it: whether iTunes can be called, and whether its window is known too.
  ConnectionState State() const { return connection_.State(); }
  bool Attached() const { return State() == ConnectionState::Attached || State() == ConnectionState::Connected; }
  bool IsConnected() const { return State() == ConnectionState::Connected; }
  // iTunes, for the commands' calls; empty when not attached.
  const ITunesApp& ITunes() const { return connection_.ITunes(); }
  // iTunes' main window, once found; null otherwise.
  HWND ITunesWindow() const { return connection_.Window(); }
  // iTunes' search box: found on connect, else looked for now in iTunes' window.
  HWND SearchBox() { return connection_.SearchBox(); }
  // The sink iTunes calls with its events while we are subscribed; null otherwise.
  IDispatch* Subscription() const { return connection_.Subscription(); }
  // After iTunes' process was found gone (WM_ITUNESLOST: a failing call, or the process ended):
  // lets go of the dead connection, so that the state is not connected and a later Connect
  // starts afresh.
  void ForgetDeadPlayer();

  // The main window's timer that tries a refused refresh again.
  static constexpr UINT_PTR kRefreshRetryTimer = 1424;
  static constexpr UINT kRefreshRetryMs = 500;

  // Track.
  // The current track as last read, its tags in their order, and its temporary art file (empty
  // if none).
  const TrackSnapshot& Snapshot() const { return snapshot_; }
  const std::vector<std::wstring>& Tags() const { return tags_; }
  const std::wstring& ArtPath() const { return artPath_; }
  // Runs the tags editor over the current track's tag list: its edits change the list, and a
  // track change while it runs replaces it.
  template <class Edit>
  void EditTags(Edit edit) {
    edit(tags_);
  }
  void RefreshTrack();
  // A refresh that iTunes refused (busy, a dialog up) is taken again once it accepts calls: on
  // its calls-enabled event or on kRefreshRetryTimer. Until then nothing of the track is shown
  // or titled from the old snapshot; a display that was due is shown then.
  void RetryRefusedRefresh();
  bool ExportArtwork();
  // Applies one edit of the tags editor to the current track's tag field as iTunes holds it now,
  // keeping the rest of the field.
  void WriteTags(const TagEdit& edit);
  // A mark of iTunes' current track that stays the same while that track is current; empty
  // when not attached or there is no track.
  std::wstring CurrentTrackMark();

  // Texts.
  void SetiTunesTitle(bool restore);
  // The agent is ending: iTunes gets its own title back and the cover file goes, without a call
  // into iTunes; from now on the bridge neither renames iTunes nor writes a cover.
  void PutBackForExit();
  void ShowTrackInfo();
  void ExpandTemplate(std::wstring& text);
  void ShowOnOsd(const std::wstring& text, bool trackDisplay);
  void ShowExpanded(const wchar_t* text);

  // Runs a step that calls iTunes, shows the track or waits for the user; track events that
  // arrive inside it (COM delivers them during our own calls and waits) wait, and the latest is
  // handled once the step is done.
  template <class Step>
  void Exclusively(Step step);
  // Runs a command's wait for the user (its prompt, its box). Track events are handled while it
  // lasts, as outside any step, so that the snapshot is current for the commands a box lets
  // run; with showTracks false (the prompt holds the screen) the new track is shown once the
  // wait is over.
  template <class Wait>
  void WhileUserAnswers(Wait wait, bool showTracks);
  // The agent's own prompt (BridgeDisplay::promptUp) is answered: a track display it held back
  // is shown now.
  void ShowHeldTrack();
  // Inside such a wait: the agent's other work for iTunes may run meanwhile.
  bool AnsweringUser() const { return gate_.Answering(); }

  // The next track, read ahead (NextTrack.cpp): after each change shown, once the display has
  // it, the track that follows in the current playlist's play order is read in a few steps, its
  // cover written and its display drawn. A play event that brings it shows it at once. The
  // steps give way (and the preparation is dropped) when `workWaiting` says other work for
  // iTunes waits; an edit in iTunes' library, new settings or the end of the connection drop
  // what was read.
  void GiveWayWhen(std::function<bool()> workWaiting) { workWaiting_ = std::move(workWaiting); }
  bool NextTrackReady() const { return next_.stage == PrepStage::Ready; }

 private:
  PlayerConnection connection_{*this};  // first in, last out: the apartment and the filter

  std::wstring artPath_;
  std::function<void()> trackChanged_;
  std::vector<std::wstring> tags_;
  TrackSnapshot snapshot_;
  BridgeDisplay display_;
  Settings settings_{};
  // iTunes' events, while subscribed.
  void OnPlayerEvent(DISPID dispid, DISPPARAMS* params) override;
  // Releases the sink and iTunes; the connection is over.
  void LetGoOfITunes();
  void DeleteArtFile();
  // With the track to read, or an empty one for iTunes' current track; shows it when `show`,
  // within a frame of `since` (the performance counter when the event came; 0: now) where it can.
  void RefreshTrackNow(ITunesTrack track = ITunesTrack(), bool show = false, LONGLONG since = 0);
  void ShowTrackInfoNow();
  // The tags of a fresh snapshot, its tag text joined for display.
  void ParseTags();
  // The snapshot and the art of one current track, fetched once for both.
  void TakeSnapshotOf(const ITunesTrack& track);
  // The reads of a snapshot; false when iTunes let go or stopped answering in the middle.
  bool ReadSnapshotOf(const ITunesTrack& track, TrackSnapshot& snapshot, unsigned& fields) const;
  // The artwork objects of an export, kept until the picture is up (letting go of them is a
  // call to iTunes each).
  struct HeldArtwork {
    ITunesArtworkCollection artworks;
    ITunesArtwork artwork;    // the one written
    bool formatKnown = false;  // iTunes named its format before it was written
  };
  // Writes the cover to artPath_, or given `preparedFile` to the prepared track's file named there.
  bool ExportArtworkOf(const ITunesTrack& track, HeldArtwork& held, std::wstring* preparedFile = nullptr);
  // Gives the art file the name of its format as iTunes names it (it was written under the last
  // one's): one call to iTunes, made once the picture is up.
  void NameArtByFormat(const HeldArtwork& held);
  // The optional fields the templates in effect need.
  unsigned FieldsWanted() const;
  // Reads the fields the snapshot lacks for these needs (after a reload changed the templates,
  // or for a command's text).
  void CompleteSnapshot(unsigned fields);

  // After a step, as the gate says: the latest track event that waited, as a step of its own
  // (and again while more came meanwhile).
  void AfterStep(GateAction action);
  // A refreshed track on the display, or kept for the end of a prompt.
  void ShowNewTrack();

  // The next track read ahead.
  enum class PrepStage { None, Find, Read, Cover, Ready };
  struct PreparedTrack {
    PrepStage stage = PrepStage::None;
    ITunesTrack track;  // held between the steps only, let go of once its cover is written
    int32_t id = 0;     // its database id
    TrackSnapshot snapshot;
    unsigned fieldsRead = 0;
    std::wstring artFile;  // its cover, written under a name of its own
    std::wstring shownAs;  // the cover file's name once it is the current track's
  };
  void PrepareNextTrack();
  void StepPreparation();
  ITunesTrack FindNextTrack();
  unsigned prepSerial_ = 0;  // counts the steps, to tell one that an event inside it restarted the preparation
  // The prepared track shown for `track` when it is that one (one read: its database id).
  bool ShowPreparedFor(const ITunesTrack& track);
  void DropPrepared(bool tellDisplay = true);
  bool drawnAhead_ = false;  // the display was given the prepared track's picture
  PreparedTrack next_;
  std::function<bool()> workWaiting_;
  StepWindow steps_{[this] { StepPreparation(); }};

  EventGate gate_;  // what an event arriving during our own steps waits for
  bool heldForPrompt_ = false;  // a track display waits for the agent's prompt to be answered
  bool snapshotTaken_ = false;
  bool leaving_ = false;     // PutBackForExit was called
  const std::atomic<bool>* leavingFlag_ = nullptr;
  HWND host_ = nullptr;
  bool Leaving() const { return leaving_ || (leavingFlag_ && leavingFlag_->load()); }
  bool snapshotRefused_ = false;  // the last snapshot was refused: the one held is the last track's
  bool showAfterRetry_ = false;   // the refused refresh was to be shown
  unsigned fieldsRead_ = 0;  // the optional fields the snapshot holds
  std::optional<int32_t> artFormat_;  // the format of the art exported last
  double exportMs_ = 0;               // how long the last art export took
  LONGLONG lastStopAt_ = 0;           // when the last stop event came, if no play event since
  static constexpr double kFrameMs = 16.7;
};

template <class Step>
void CITunesCOM::Exclusively(Step step) {
  GateAction after = GateAction::None;
  {
    gate_.On(GateInput::StepBegins);
    struct Done {
      EventGate& gate;
      GateAction& after;
      ~Done() { after = gate.On(GateInput::StepEnds); }
    } done{gate_, after};
    step();
  }
  AfterStep(after);
}

template <class Wait>
void CITunesCOM::WhileUserAnswers(Wait wait, bool showTracks) {
  GateAction after = GateAction::None;
  {
    struct Done {
      EventGate& gate;
      GateAction& after;
      ~Done() { after = gate.AnswerEnds(); }
    } done{gate_, after};
    AfterStep(gate_.AnswerBegins(!showTracks));  // one that came before the wait began
    wait();
  }
  if (after == GateAction::Show && Attached()) Exclusively([this] { ShowTrackInfoNow(); });
}

}  // namespace plk
