#pragma once
// The key presses the keyboard hook saw lately, matched against raw input's report of the same
// keyboard: raw input reports a press after the low-level hooks were asked about it, so a reported
// press the hook never saw means Windows no longer calls the hook. Presses the hook swallowed may
// or may not be reported (Windows reports none of them, Wine all); they are forgotten at the next
// match or after a while.
#include <cstdint>

namespace plk {

class SeenPresses {
 public:
  static constexpr uint32_t kForgetMs = 2000;

  // The hook saw a press of `vk` at tick count `tick`.
  void Saw(int vk, uint32_t tick);
  // Raw input reports a press of `vk`: true when the hook saw it (or it cannot be told).
  bool Reported(int vk, uint32_t tick);
  void Clear() { count_ = 0; }

 private:
  struct Press {
    int vk;
    uint32_t tick;
  };
  void Drop(int n);

  static constexpr int kSize = 32;
  Press presses_[kSize]{};  // oldest first
  int count_ = 0;
};

}  // namespace plk
