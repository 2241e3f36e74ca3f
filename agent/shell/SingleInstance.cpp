#include "agent/shell/SingleInstance.h"

#include "common/ControlMessages.h"

namespace plk {

SingleInstance::SingleInstance() : mutex_(CreateMutexW(nullptr, TRUE, L"PlektraMutex")) {
  first_ = mutex_ && GetLastError() != ERROR_ALREADY_EXISTS;
  owned_ = first_;
}

SingleInstance::~SingleInstance() { Release(); }

void SingleInstance::Release() {
  if (owned_) ReleaseMutex(mutex_.get());
  owned_ = false;
}

void WakeRunningAgent() {
  if (HWND agent = FindWindowExW(nullptr, nullptr, nullptr, kAgentWindowName))
    PostMessageW(agent, WM_SECONDINSTANCE, 0, 0);
}

}  // namespace plk
