#pragma once
// The player thread: the one thread of the agent that talks to iTunes. It owns the bridge
// (CITunesCOM) and with it the COM apartment, the message filter, the event sink and the watch
// of iTunes' process: every call into iTunes, and every release of one of its objects, is made
// on it. The shell's thread hands it work (Post) and never waits on it; what the player thread
// learns comes back as a published view (View) and a message to the shell's window.
//
// Jobs run one at a time, in the order they were posted, each once. A job posted while another
// is under way (or while a call of an iTunes event is) waits for it; at most kQueueLimit wait,
// a further one is refused. Only while the user answers a job's box may another job run in
// between, as it would have outside the box.
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "agent/player/BridgeDisplay.h"
#include "render/TrackSnapshot.h"
#include "common/ControlMessages.h"
#include "common/Settings.h"
#include "common/win/UniqueHandle.h"

namespace plk {

class CITunesCOM;

// Posted to the shell's window by the player thread. WM_PLAYERCHANGED: the view changed;
// wParam 1 when the connection state is to be told even if it stayed the same (after a connect
// asked for), lParam 1 when it changed. WM_PLAYERCOMMANDDONE: a command ran on the player
// thread; wParam its id, lParam whether it acted (DispatchCommand.h).
constexpr UINT WM_PLAYERCHANGED = kWmApp + 0x30;
constexpr UINT WM_PLAYERCOMMANDDONE = kWmApp + 0x32;

// What the shell knows of the player: as the player thread last published it.
struct PlayerView {
  bool attached = false;   // holds iTunes' automation object
  bool connected = false;  // and iTunes' window is known, its process there
  HWND playerWindow = nullptr;
  TrackSnapshot snapshot;
  std::wstring artPath;  // the cover file, empty when none
};

class PlayerThread {
 public:
  using Job = std::function<void(CITunesCOM& bridge)>;
  // How many jobs may wait behind the one under way.
  static constexpr size_t kQueueLimit = 16;

  PlayerThread() = default;
  ~PlayerThread();
  PlayerThread(const PlayerThread&) = delete;
  PlayerThread& operator=(const PlayerThread&) = delete;

  // Starts the thread with the bridge on it, its texts shown through `display` (called on the
  // player thread) and its news posted to `shell`. False when the thread did not start.
  bool Start(HWND shell, BridgeDisplay display, const Settings& settings);

  // Runs `job` on the player thread after those waiting. `announce`: the shell is told the
  // connection state after it even if unchanged. False, and the job dropped, when kQueueLimit
  // jobs wait already or the thread is not running.
  bool Post(Job job, bool announce = false);
  // Post, then wait at most timeoutMs for the job to have run (start-up's and a broken
  // config.xml's letting go only); false when it has not.
  bool RunAndWait(Job job, DWORD timeoutMs);

  // How long the call into iTunes under way has waited (any thread); 0 when none is.
  static DWORD CallWaitingMs();

  PlayerView View() const;
  bool OnPlayerThread() const { return GetCurrentThreadId() == threadId_; }
  // The bridge, when called on the player thread (a wait for the user inside a job); else null.
  CITunesCOM* BridgeOnThisThread() const { return OnPlayerThread() ? bridge_ : nullptr; }

  // The agent is ending (on the shell's thread, whatever the player thread is doing): from now
  // on the bridge neither renames iTunes nor writes a cover; iTunes' title is put back and the
  // cover file deleted from here.
  void PutBackForExit();

  // Lets go of iTunes once the jobs already posted have run, leaves the apartment and ends the
  // thread, waiting at most timeoutMs. False when the thread is still running (a call hangs):
  // the object must then stay.
  bool Stop(DWORD timeoutMs);

 private:
  struct Item {
    Job job;
    bool announce = false;
  };

  static DWORD WINAPI ThreadMain(void* self);
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void RunThread();
  // On the player thread: the jobs waiting, unless one is under way (then later).
  void Drain();
  void Publish(bool announce);
  void OnPlayerLost();
  bool Enqueue(Item item, bool evenIfFull);

  HWND shell_ = nullptr;
  BridgeDisplay display_;
  Settings settings_{};
  UniqueHandle thread_;
  UniqueHandle ready_;
  DWORD threadId_ = 0;
  HWND window_ = nullptr;  // the player thread's own message window

  mutable std::mutex lock_;  // guards queue_, view_, stopping_
  std::deque<Item> queue_;
  PlayerView view_;
  bool stopping_ = false;
  std::atomic<bool> leaving_{false};

  // Player thread only.
  CITunesCOM* bridge_ = nullptr;
  bool running_ = false;  // a job is under way
};

}  // namespace plk
