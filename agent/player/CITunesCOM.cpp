// The bridge's front: connecting through its connection, the steps and the events that go
// through its gate, and the few calls the tags editor makes.
#include "agent/player/CITunesCOM.h"

#include <new>
#include <utility>

#include "agent/player/Tags.h"
#include "common/ControlMessages.h"
#include "common/DiagnosticsLog.h"
#include "common/win/PostOrLog.h"

namespace plk {

namespace {

LONGLONG Now() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);  // cannot fail since Windows XP
  return t.QuadPart;
}

// A play event this soon after a stop event is the second half of one skip: 100 ms.
LONGLONG SkipTicks() {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);  // cannot fail since Windows XP
  return f.QuadPart / 10;
}

}  // namespace

CITunesCOM::CITunesCOM() = default;

CITunesCOM::~CITunesCOM() {
  DropPrepared(false);  // the display may be gone already
  connection_.LetGo();
  DeleteArtFile();
}

void CITunesCOM::ForgetDeadPlayer() {
  if (connection_.ForgetIfGone()) snapshotRefused_ = showAfterRetry_ = false;
}

void CITunesCOM::LetGoOfITunes() {
  DropPrepared();
  snapshotRefused_ = showAfterRetry_ = false;
  connection_.LetGo();
}

void CITunesCOM::Connect(bool startIfNotRunning) {
  LetGoOfITunes();
  if (connection_.Open(startIfNotRunning) == ConnectionState::Disconnected) return;
  try {
    RefreshTrack();
  } catch (const std::bad_alloc&) {
    LetGoOfITunes();
    return;
  }
  // iTunes was started by us or by COM: its window exists only now. Give it the track's title,
  // which the refresh could not do without the window.
  if (connection_.FindWindowAgain()) SetiTunesTitle(false);
  connection_.WatchProcess();
}

void CITunesCOM::Disconnect() { LetGoOfITunes(); }

void CITunesCOM::QuitiTunes() {
  snapshotRefused_ = showAfterRetry_ = false;
  connection_.Quit();
}

void CITunesCOM::Reconnect() {
  if (!PlayerConnection::FindPlayerWindow()) {
    LetGoOfITunes();
    return;
  }
  Connect(true);
}

void CITunesCOM::AfterStep(GateAction action) {
  while (action == GateAction::Refresh) {
    if (!Attached()) return;  // the event was of a connection let go of since: nothing to read
    gate_.On(GateInput::StepBegins);
    struct Done {
      EventGate& gate;
      GateAction& action;
      ~Done() { action = gate.On(GateInput::StepEnds); }
    } done{gate_, action};
    RefreshTrackNow(ITunesTrack(), true);
  }
}

void CITunesCOM::WriteTags(const TagEdit& edit) {
  if (!Attached()) return;
  // The field is read back now, so that the words beside the tags, and an edit made in iTunes
  // since the snapshot, stay. A track change arriving during the calls waits until they are done.
  const bool toComment = settings_.TagField == 0;
  Exclusively([&] {
    const ITunesTrack track = connection_.ITunes().CurrentTrack();
    if (!track) return;
    const std::optional<std::wstring> field = toComment ? track.Comment() : track.Grouping();
    if (!field) return;
    const std::wstring text = ApplyTagEdit(*field, edit);
    if (text == *field) return;
    if (toComment)
      track.SetComment(text);
    else
      track.SetGrouping(text);
  });
}

std::wstring CITunesCOM::CurrentTrackMark() {
  std::wstring mark;
  if (!Attached()) return mark;
  Exclusively([&] {
    const ITunesTrack track = connection_.ITunes().CurrentTrack();
    if (!track) return;
    if (const std::optional<int32_t> id = track.TrackDatabaseID()) mark = std::to_wstring(*id);
  });
  return mark;
}

void CITunesCOM::PutBackForExit() {
  if (!Leaving()) SetiTunesTitle(true);
  leaving_ = true;
  DeleteArtFile();
}

void CITunesCOM::OnPlayerEvent(DISPID dispid, DISPPARAMS* params) {
  const LONGLONG arrived = Now();
  try {
    // The objects an event brings are given back once iTunes takes a call: COM's own release at
    // the event's end is refused, and lost, while iTunes is busy.
    for (UINT i = 0; params && i < params->cArgs; ++i)
      if (params->rgvarg[i].vt == VT_DISPATCH) connection_.ITunes().KeepUntilAnswered(params->rgvarg[i].pdispVal);
    switch (dispid) {
      case kOnPlayerPlayEvent:
      case kOnPlayerPlayingTrackChangedEvent:
        // Inside a step of ours the event waits for its end (the gate keeps the latest).
        if (gate_.On(GateInput::TrackEvent) != GateAction::Refresh) break;
        Exclusively([&] {
          // The event names the track that plays: read from it, which spares asking for the
          // current track.
          const VARIANT* arg = params && params->cArgs == 1 ? &params->rgvarg[0] : nullptr;
          // A skip begins with the stop of the last track: the frame is counted from there.
          const bool skip = lastStopAt_ && arrived - lastStopAt_ < SkipTicks();
          RefreshTrackNow(arg && arg->vt == VT_DISPATCH ? connection_.ITunes().TrackFrom(arg->pdispVal) : ITunesTrack(), true,
                          skip ? lastStopAt_ : arrived);
          lastStopAt_ = 0;
        });
        break;
      case kOnPlayerStopEvent:
        lastStopAt_ = arrived;
        break;
      case kOnDatabaseChangedEvent:
        // A track edited (its fields, rating, tags, cover) may be the one read ahead.
        DropPrepared();
        break;
      case kOnCOMCallsEnabledEvent:
        RetryRefusedRefresh();
        break;
      case kOnAboutToPromptUserToQuitEvent:
        // iTunes asks the user only once every client has let go: let go now, inside the event.
        LetGoOfITunes();
        if (HWND agent = host_) PostOrLog(agent, WM_ITUNESQUITTING, 0, 0, "player", "player-news-not-posted");
        break;
      default:
        break;
    }
  } catch (const std::bad_alloc&) {
    // Out of memory inside an event: drop the event, never let it into COM.
  }
}

}  // namespace plk
