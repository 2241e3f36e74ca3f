#include "agent/player/StepWindow.h"

#include <utility>

#include "common/win/SystemError.h"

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
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

StepWindow::~StepWindow() {
  if (window_) DestroyWindow(window_);
}

void StepWindow::Ask(UINT delayMs) {
  if (!window_) return;
  asked_ = true;
  if (delayMs)
    SetTimer(window_, kStepTimer, delayMs, nullptr);
  else
    PostMessageW(window_, kWmStep, 0, 0);
}

void StepWindow::Cancel() {
  asked_ = false;
  if (window_) KillTimer(window_, kStepTimer);
}

LRESULT CALLBACK StepWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<StepWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self && (msg == kWmStep || (msg == WM_TIMER && wParam == kStepTimer))) {
    if (msg == WM_TIMER) KillTimer(hwnd, kStepTimer);
    // Only the last request counts: one dropped meanwhile, or already run, does nothing.
    if (!std::exchange(self->asked_, false)) return 0;
    if (self->step_) self->step_();
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace plk
