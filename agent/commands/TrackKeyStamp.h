#pragma once
// When a command whose display is the track it brings (Shows::Track) last ran: the player thread
// stamps it as it runs the command, and reads it when iTunes' event brings the track, which then
// shows even over a full-screen program. Stamped when the command runs rather than when its key
// is pressed, so that a command that waited in the player thread's queue still counts.
#include <atomic>

namespace plk {

class TrackKeyStamp {
 public:
  void Stamp(unsigned long long now) { at_ = now; }
  // Whether such a command ran within `ms` before `now` (GetTickCount64).
  bool Within(unsigned long long now, unsigned long long ms) const {
    const unsigned long long at = at_;
    return at != 0 && now - at < ms;
  }

 private:
  std::atomic<unsigned long long> at_{0};
};

}  // namespace plk
