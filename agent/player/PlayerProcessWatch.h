#pragma once
// Notices at once when iTunes' process ends without saying so (a crash, a kill): the process of
// iTunes' main window is waited on by the COM message filter's watchdog thread, which posts
// WM_ITUNESLOST to the bridge's window when it ends. A quit that iTunes announces ends the process too; the
// bridge is not connected by then, and the message changes nothing.
#include <windows.h>

#include "agent/player/ComMessageFilter.h"
#include "common/win/UniqueHandle.h"

namespace plk {

class PlayerProcessWatch {
 public:
  explicit PlayerProcessWatch(ComMessageFilter& watcher) : watcher_(watcher) {}
  ~PlayerProcessWatch() { Stop(); }
  PlayerProcessWatch(const PlayerProcessWatch&) = delete;
  PlayerProcessWatch& operator=(const PlayerProcessWatch&) = delete;

  // Watches the process of this window (iTunes' main window), telling `tell` when it ends;
  // replaces an earlier watch.
  void Start(HWND playerWindow, HWND tell);
  void Stop();
  // Whether the watched process has ended.
  bool Ended() const;

 private:
  ComMessageFilter& watcher_;
  UniqueHandle process_;
};

}  // namespace plk
