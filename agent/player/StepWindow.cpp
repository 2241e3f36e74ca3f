#include "agent/player/StepWindow.h"

#include <utility>

#include "common/win/PostOrLog.h"
#include "common/win/SystemError.h"
#include "common/win/WindowTimer.h"

namespace plk {

namespace {

constexpr wchar_t kClass[] = L"PLK_PlayerSteps";
constexpr UINT kWmStep = WM_APP + 0x51;
constexpr UINT_PTR kStepTimer = 1;

}  // namespace

StepWindow::StepWindow(std::function<void()> step) : step_(std::move(step)) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kClass;
  RegisterClassW(&wc);  // fails harmlessly once registered
  window_ = CreateWindowExW(0, kClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  if (!window_) {
    SystemError::Last().Log(LogLevel::Warning, "player", "window-not-created", L"the player's step window");
    return;
  }
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));  // our window's own slot
}

StepWindow::~StepWindow() {
  if (window_) DestroyWindow(window_);  // our own window, on its thread: cannot be refused
}

void StepWindow::Ask(UINT delayMs) {
  if (!window_) return;
  asked_ = true;
  if (delayMs)
    StartTimer(window_, kStepTimer, delayMs, "player", "step-timer-not-set");
  else
    PostOrLog(window_, kWmStep, 0, 0, "player", "step-not-posted");
}

void StepWindow::Cancel() {
  asked_ = false;
  if (window_) StopTimer(window_, kStepTimer);
}

LRESULT CALLBACK StepWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<StepWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self && (msg == kWmStep || (msg == WM_TIMER && wParam == kStepTimer))) {
    if (msg == WM_TIMER) StopTimer(hwnd, kStepTimer);
    // Only the last request counts: one dropped meanwhile, or already run, does nothing.
    if (!std::exchange(self->asked_, false)) return 0;
    if (self->step_) self->step_();
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace plk
