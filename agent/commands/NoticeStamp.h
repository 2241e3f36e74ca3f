#pragma once
// When a notice of the commands ("iTunes Not Connected", "iTunes Not Responding") was last shown,
// so that a held or repeated key shows it once in a while rather than keeping the display up.

namespace plk {

class NoticeStamp {
 public:
  // Whether the notice may show at `now` (GetTickCount64): never shown, or not within `spacingMs`.
  // When it may, `now` is its new stamp.
  bool Take(unsigned long long now, unsigned long long spacingMs) {
    if (shownAt_ != 0 && now - shownAt_ < spacingMs) return false;
    shownAt_ = now;
    return true;
  }

 private:
  unsigned long long shownAt_ = 0;  // 0 before the first time
};

}  // namespace plk
