#pragma once
// The sleep timer's countdown: whether the main window's sleep timer runs and when it ends.
// Kept by the code that arms and stops that timer; the tray's tooltip reads it.

namespace plk {

class SleepCountdown {
 public:
  // Armed (or re-armed) to end at `endsAt` (GetTickCount64).
  void Started(unsigned long long endsAt) {
    running_ = true;
    endsAt_ = endsAt;
  }
  void Stopped() {
    running_ = false;
    endsAt_ = 0;
  }
  bool Running() const { return running_; }
  // Milliseconds left at `now`: none once the end has passed or while it does not run.
  unsigned long long MsLeft(unsigned long long now) const { return running_ && endsAt_ > now ? endsAt_ - now : 0; }

 private:
  bool running_ = false;
  unsigned long long endsAt_ = 0;
};

}  // namespace plk
