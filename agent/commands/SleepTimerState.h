#pragma once
// What the sleep timer keeps on the main thread between its command and its expiry: the
// countdown while it runs, the length of its minute and the shutdown request of its last action
// (both replaced only in the agent's test build).
#include <windows.h>

#include <functional>
#include <utility>

#include "agent/commands/SleepCountdown.h"

namespace plk {

class SleepTimerState {
 public:
  SleepCountdown& countdown() { return countdown_; }
  const SleepCountdown& countdown() const { return countdown_; }
  // Milliseconds to a sleep-timer minute: 60000 but in tests.
  UINT minuteMs() const { return minuteMs_; }
  // Empty: Windows is asked (RequestSystemShutdown).
  const std::function<bool()>& requestShutdown() const { return requestShutdown_; }

  // The test build's seams: a shorter minute, and a shutdown request that only answers.
  void UseMinuteMs(UINT ms) { minuteMs_ = ms; }
  void UseShutdownRequest(std::function<bool()> request) { requestShutdown_ = std::move(request); }

 private:
  SleepCountdown countdown_;
  UINT minuteMs_ = 60000;
  std::function<bool()> requestShutdown_;
};

}  // namespace plk
