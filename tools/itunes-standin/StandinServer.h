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
#include "tools/itunes-standin/PlayerModel.h"

namespace standin {

class EventConnectionPoint;

// Posted to the main window.
constexpr UINT WM_STANDIN_FIRE = WM_APP + 1;   // deliver the queued events
constexpr UINT WM_STANDIN_QUIT = WM_APP + 2;   // wParam 1: the user's quit (9, 8); 0: Quit call (8)
constexpr UINT WM_STANDIN_CRASH = WM_APP + 3;  // end at once, no event
constexpr UINT WM_STANDIN_BLOCK = WM_APP + 4;  // hang for wParam ms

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
  bool Rejecting() const { return rejectUntil && static_cast<LONG>(rejectUntil - GetTickCount()) > 0; }

 private:
  std::unique_ptr<PlayerModel> model_;
  unsigned generation_ = 0;
  CallLog log_;
  ArtworkCache artwork_;
  std::deque<PlayerEvent> queue_;
  bool delivering_ = false;
  EventConnectionPoint* sinks_ = nullptr;
};

}  // namespace standin
