#pragma once
// The running stand-in player: its playback model and library generation, the call log, the
// encoded artwork pictures, its windows, the advised event sinks, and the fault modes the control
// channel switches on. One per process, used on its single (STA) thread only.
#include <windows.h>

#include <deque>
#include <memory>
#include <string>

#include "common/win/UniqueHandle.h"
#include "tools/itunes-standin/ArtworkCache.h"
#include "tools/itunes-standin/CallLog.h"
#include "tools/itunes-standin/HeldObjects.h"
#include "tools/itunes-standin/PackagedFiles.h"
#include "tools/itunes-standin/PlayerModel.h"

namespace standin {

class AppObject;
class EventConnectionPoint;

// Posted to the main window.
constexpr UINT WM_STANDIN_FIRE = WM_APP + 1;   // deliver the queued events
constexpr UINT WM_STANDIN_QUIT = WM_APP + 2;   // wParam 1: the user's quit (9, 8); 0: Quit call (8)
constexpr UINT WM_STANDIN_CRASH = WM_APP + 3;  // end at once, no event
constexpr UINT WM_STANDIN_BLOCK = WM_APP + 4;  // hang for wParam ms
constexpr UINT WM_STANDIN_MODAL = WM_APP + 5;  // a modal dialog for wParam ms

// The error of a call through an object whose track is no longer in the library.
constexpr HRESULT kObjectDeleted = static_cast<HRESULT>(0xA0040202);

// Where a user's quit stands: the player has asked its clients to let go (9) and waits for them,
// or warns the user that scripts still hold objects.
enum class QuitPhase { None, Waiting, Warning };

class StandinServer {
 public:
  static StandinServer& Get();

  void Load(Library library);  // replaces the library; objects handed out before fail from now on
  PlayerModel& Model() { return *model_; }
  unsigned Generation() const { return generation_; }
  CallLog& Log() { return log_; }
  ArtworkCache& Artwork() { return artwork_; }

  // Queues events and has the main window deliver them from its message loop.
  void Fire(const Events& events);
  void DeliverQueued();
  void Deliver(const PlayerEvent& event);  // at once, to every advised sink

  int SinkCount() const;
  void SetSinks(EventConnectionPoint* sinks) { sinks_ = sinks; }
  void SetApp(AppObject* app) { app_ = app; }

  HeldObjects& Objects() { return objects_; }
  // The objects clients hold now, in all and by kind ("app=1 track=2").
  int HeldByClients(std::wstring* byKind = nullptr) const;

  // COM calls disabled (6) and enabled again (7), as around a modal dialog: incoming calls are
  // refused meanwhile.
  void DisableCalls(int reason);
  void EnableCalls();
  bool CallsDisabled() const { return callsDisabled_; }

  QuitPhase quitPhase = QuitPhase::None;
  int quitHeld = -1;  // what clients still held when the last quit's wait ended; -1 before one

  void ShowNowPlaying();  // the main window's label follows the current track

  // A quitting player takes no new clients and lets the next start be the player: the class
  // object is revoked and the single-instance mutex released. Safe to call again.
  void StopAccepting();
  plk::UniqueHandle instanceMutex;
  DWORD classCookie = 0;

  HWND window = nullptr;
  HWND searchBox = nullptr;
  HWND nowPlaying = nullptr;
  std::wstring libraryProblem;  // why the named fixture could not be used, if it could not

  // Fault modes: incoming calls are refused until this tick (as SERVERCALL_REJECTED, or
  // SERVERCALL_RETRYLATER when retryLater is set).
  DWORD rejectUntil = 0;
  bool retryLater = false;
  // Files are written as by a packaged app (see PackagedFiles).
  PackagedFiles packaged;
  // A subscription to the events refused at this step: "" none, "find" (FindConnectionPoint) or
  // "advise" (Advise), as a damaged install or a policy might.
  std::wstring refuseEvents;
  bool Rejecting() const { return rejectUntil && static_cast<LONG>(rejectUntil - GetTickCount()) > 0; }

 private:
  std::unique_ptr<PlayerModel> model_;
  unsigned generation_ = 0;
  CallLog log_;
  ArtworkCache artwork_;
  std::deque<PlayerEvent> queue_;
  bool delivering_ = false;
  EventConnectionPoint* sinks_ = nullptr;
  AppObject* app_ = nullptr;
  HeldObjects objects_;
  bool callsDisabled_ = false;
};

}  // namespace standin
