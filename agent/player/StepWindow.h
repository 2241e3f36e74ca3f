#pragma once
// A message-only window of the calling thread that runs one callback each time it is asked to,
// from that thread's message loop: work that waits for the thread's current message to end (a
// track event's handling) and for what was posted before it.
#include <windows.h>

#include <functional>

namespace plk {

class StepWindow {
 public:
  explicit StepWindow(std::function<void()> step);
  ~StepWindow();
  StepWindow(const StepWindow&) = delete;
  StepWindow& operator=(const StepWindow&) = delete;

  // The callback runs once the messages posted before are handled; after `delayMs` when given.
  void Ask(UINT delayMs = 0);
  // A request not yet run is dropped.
  void Cancel();

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  std::function<void()> step_;
  HWND window_ = nullptr;
  bool asked_ = false;
};

}  // namespace plk
