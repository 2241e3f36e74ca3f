#pragma once
// The one-agent-per-user rule: the first agent owns the mutex "PlektraMutex"; a later one only
// wakes the first and ends.
#include <windows.h>

#include "common/win/UniqueHandle.h"

namespace plk {

class SingleInstance {
 public:
  // Creates the mutex, asking for ownership. Check IsFirst() afterwards.
  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  bool IsFirst() const { return first_; }
  // Releases ownership early (shutdown releases the mutex before the tray icon goes).
  void Release();

 private:
  UniqueHandle mutex_;
  bool first_ = false;
  bool owned_ = false;
};

// Posts WM_SECONDINSTANCE to the running agent's window, if it has one yet.
void WakeRunningAgent();

}  // namespace plk
