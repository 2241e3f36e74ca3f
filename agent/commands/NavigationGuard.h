#pragma once
// The track-navigation guard: after a command that changes the track, the next one waits
// CommandInterval (the main window's IDT_NAVREADY), so that a held key does not skip a run of
// tracks. Closed until start-up is done; kept on the main thread.

namespace plk {

class NavigationGuard {
 public:
  bool open() const { return open_; }
  void Open() { open_ = true; }
  void Close() { open_ = false; }

 private:
  bool open_ = false;
};

}  // namespace plk
