#pragma once
// The second source of the playing track: Windows' media session (Windows.Media.Control), the
// session of whichever app Windows holds current, followed on a thread of its own as it changes
// (current session changed, media properties changed, playback info changed). Every call into
// the session is made there and waited on for a bounded time; the main thread only reads what
// the thread last published and queues commands. On a Windows without the class (before 1809)
// the thread logs that once and ends: the source is simply absent.
#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "agent/media/SessionTrack.h"
#include "common/win/UniqueHandle.h"

namespace plk {

// Posted to the main window when the thread has published a new state or a command's text.
constexpr UINT WM_MEDIASESSION = 0x8000 + 40;

enum class SessionAction { TogglePlayPause, Next, Previous, SeekBy, ToggleShuffle, NextRepeatMode, VolumeBy, ToggleMute };

struct SessionOutcome {
  enum class Result {
    Done,           // the session (or the app's volume) did it
    Refused,        // the app does not allow it
    NotResponding,  // a call did not complete in time
    NoSession,      // no session is current
  };
  Result result = Result::NoSession;
  SessionTrack after;          // the state once done
  int32_t volumePercent = -1;  // the app's volume, for the volume actions
  bool muted = false;
};

struct SessionRequest {
  SessionAction action = SessionAction::TogglePlayPause;
  int32_t amount = 0;  // seconds for SeekBy, points for VolumeBy
  // The text the outcome shows (empty: nothing). Called on the session's thread.
  std::function<std::wstring(const SessionOutcome&)> describe;
};

class MediaSessionSource {
 public:
  // Tells `notify` (WM_MEDIASESSION) of news; does not start following yet.
  explicit MediaSessionSource(HWND notify);
  ~MediaSessionSource();  // Stop()
  MediaSessionSource(const MediaSessionSource&) = delete;
  MediaSessionSource& operator=(const MediaSessionSource&) = delete;

  // Starts or ends the thread. Stopping waits a bounded time for it; one stuck in a call is left
  // to end with the process, holding nothing of the main thread's.
  void Follow(bool on);
  bool Following() const { return thread_.joinable(); }

  // The latest state the thread published (main thread).
  struct Published {
    bool present = false;  // a session is current
    SessionTrack track;
    std::wstring artPath;  // the cover's file, empty when none
    unsigned trackSerial = 0;  // counts the reads that found another track
  };
  Published Latest() const;
  // The texts of command outcomes since the last call.
  std::deque<std::wstring> TakeNotices();

  // Queues a command for the thread; false (nothing queued) when not following.
  bool Request(SessionRequest request);

  // What the session's event handlers set: shared with them, as they may be called after the
  // thread has let go of them.
  struct Wake;

  // How long one call into the session may take.
  static constexpr DWORD kCallMs = 3000;

 private:
  void Run();
  void Publish(Published state);
  void Notice(std::wstring text);

  HWND notify_;
  mutable std::mutex mutex_;
  Published latest_;
  std::deque<std::wstring> notices_;
  std::deque<SessionRequest> requests_;
  std::shared_ptr<Wake> wake_;
  UniqueHandle stop_;           // manual-reset
  std::thread thread_;
};

}  // namespace plk
