#pragma once
// The main thread's side of the media session: follows it while the setting Player says so,
// shows its track on the display (the same templates, the same missing-field text), answers the
// tooltip and the commands, and shows the texts of the commands the session's thread carried out.
#include <windows.h>

#include <functional>
#include <string>

#include "agent/media/MediaSessionSource.h"
#include "agent/player/BridgeDisplay.h"
#include "render/TrackSnapshot.h"
#include "common/PlayerChoice.h"
#include "common/Settings.h"

namespace plk {

class MediaSessionView {
 public:
  explicit MediaSessionView(HWND mainWindow) : source_(mainWindow) {}

  // The templates, the missing-field rule and the setting Player (iTunes ends the following of
  // the session).
  void UseSettings(const Settings& settings);
  // Follows the session, or stops, as the setting says for iTunes attached or not: Any player
  // always, Automatic only while iTunes is not attached (so that beside iTunes nothing of the
  // session is loaded or asked), iTunes never.
  void FollowFor(bool iTunesAttached);
  void ShowOn(BridgeDisplay display) { display_ = std::move(display); }
  void TellTrackChangesTo(std::function<void()> trackChanged) { trackChanged_ = std::move(trackChanged); }
  PlayerChoice Choice() const { return PlayerChoiceOf(settings_.Player); }

  // Whether the commands and the display follow the session now.
  bool Active(bool iTunesAttached) const {
    return ActiveSourceFor(Choice(), iTunesAttached, shown_.present) == ActiveSource::MediaSession;
  }
  bool HasSession() const { return shown_.present; }
  // The current app's display name.
  std::wstring AppName() const;
  const TrackSnapshot& Snapshot() const { return snapshot_; }
  // Its track by the display template, with its cover.
  void ShowTrack();
  void ShowText(const std::wstring& text);
  void ExpandTemplate(std::wstring& text) const;
  bool Request(SessionRequest request) { return source_.Request(std::move(request)); }

  // WM_MEDIASESSION: takes the thread's news; a new track (or playback starting) is shown while
  // the session is the active source, and the commands' texts are.
  void OnNews(bool iTunesAttached);

  // Ends the following (the agent is ending): the thread goes and the cover file with it.
  void Stop() { source_.Follow(false); }

 private:
  MediaSessionSource source_;
  Settings settings_{};
  BridgeDisplay display_;
  std::function<void()> trackChanged_;
  MediaSessionSource::Published shown_;
  TrackSnapshot snapshot_;
};

}  // namespace plk
