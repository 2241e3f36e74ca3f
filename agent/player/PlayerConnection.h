#pragma once
// The bridge's connection to iTunes: the COM apartment of the player thread, the message filter,
// iTunes' automation object and window, the subscription to its events and the watch of its
// process, in one explicit state. Everything here runs on the thread that made it.
#include <windows.h>

#include "agent/player/ComMessageFilter.h"
#include "agent/player/ITunesApp.h"
#include "agent/player/ITunesIds.h"
#include "agent/player/PlayerProcessWatch.h"
#include "agent/player/TEventHandler.h"
#include "common/win/ComApartment.h"
#include "common/win/ComPtr.h"

namespace plk {

enum class ConnectionState {
  Disconnected,  // nothing of iTunes is held
  Attached,      // iTunes' automation object and its events; its window not found (yet)
  Connected,     // and iTunes' window is known
  Gone,          // a call or the watch found iTunes' process gone: let go of by ForgetIfGone
};

class PlayerConnection {
 public:
  // Where iTunes' events go while subscribed, on this thread.
  class Listener {
   public:
    virtual void OnPlayerEvent(DISPID dispid, DISPPARAMS* params) = 0;

   protected:
    ~Listener() = default;
  };

  using EventSink = TEventHandlerNamespace::TEventHandler<PlayerConnection, IDispatch, _IiTunesEvents>;

  // Makes the calling thread a COM single-threaded apartment and installs the message filter.
  explicit PlayerConnection(Listener& listener);
  // Lets go of iTunes and leaves the apartment.
  ~PlayerConnection();
  PlayerConnection(const PlayerConnection&) = delete;
  PlayerConnection& operator=(const PlayerConnection&) = delete;

  // The window told when iTunes is found gone (WM_ITUNESLOST); none: nobody is told.
  void ReportTo(HWND window) { tell_ = window; }

  // Finds iTunes' window (or, allowed to, starts iTunes), creates its automation object and
  // subscribes to its events. A refused subscription is logged and let go of: a connection
  // without events would never follow a track. The state afterwards: Attached or Connected
  // on success, Disconnected otherwise.
  ConnectionState Open(bool startIfNotRunning);
  // Attached without a window (COM or we started iTunes): looks for it again. True when it has
  // just been found (the state is Connected now).
  bool FindWindowAgain();
  // Starts the watch of iTunes' process, once its window is known.
  void WatchProcess();
  // Lets go of everything; Disconnected. Safe at any time, also inside an event.
  void LetGo();
  // Asks iTunes to quit, then lets go.
  void Quit();
  // After WM_ITUNESLOST: lets go when iTunes' process is indeed gone; true when it did.
  bool ForgetIfGone();

  ConnectionState State() const { return state_; }
  // iTunes, for calls; empty when Disconnected.
  const ITunesApp& ITunes() const { return iTunes_; }
  // iTunes' main window, once found; null otherwise.
  HWND Window() const { return window_; }
  // iTunes' search box: found with the window, else looked for now.
  HWND SearchBox();
  // The sink iTunes calls with its events while we are subscribed; null otherwise.
  IDispatch* Subscription() const { return sink_.get(); }

  // iTunes' main window as the agent finds it: by class and its own title first, then by class
  // alone, since the title may be the one we gave it.
  static HWND FindPlayerWindow();

 private:
  HRESULT OnSinkEvent(EventSink* sink, DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                      VARIANT* result, EXCEPINFO* exception, UINT* argError);
  void UseWindow(HWND window);
  void ReleaseSink();

  ComApartment apartment_;   // first in, last out: every COM reference below goes before it
  ComMessageFilter filter_;  // retries a busy iTunes' calls, cancels unanswered ones
  Listener& listener_;
  HWND tell_ = nullptr;
  ConnectionState state_ = ConnectionState::Disconnected;
  ITunesApp iTunes_;
  HWND window_ = nullptr;
  HWND searchBox_ = nullptr;
  ComPtr<EventSink> sink_;
  PlayerProcessWatch process_{filter_};
};

}  // namespace plk
