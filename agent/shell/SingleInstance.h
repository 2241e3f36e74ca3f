#pragma once
// The one-agent-per-user rule: the first agent owns the mutex "PlektraMutex"; a later one only
// wakes the first and ends. A name taken while no other agent runs (another program made it
// first, or an agent died holding it) does not keep the agent from starting.
#include <windows.h>

#include "common/win/UniqueHandle.h"

namespace plk {

class SingleInstance {
 public:
  // Creates the mutex, asking for ownership; when the name is taken, waits a moment for the
  // running agent's window. Check IsFirst() afterwards.
  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  bool IsFirst() const { return first_; }
  // First, although another program holds the name (the mutex is then not owned).
  bool IsSquatted() const { return squatted_; }
  // Releases ownership early (shutdown releases the mutex before the tray icon goes).
  void Release();

 private:
  UniqueHandle mutex_;
  bool first_ = false;
  bool owned_ = false;
  bool squatted_ = false;
};

// Posts WM_SECONDINSTANCE to the running agent's window, if it has one yet.
void WakeRunningAgent();

}  // namespace plk
