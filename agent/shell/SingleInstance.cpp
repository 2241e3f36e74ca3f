#include "agent/shell/SingleInstance.h"

#include "agent/player/AgentMainWindow.h"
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
  // By class and title: any other window may carry the title (a folder named "Plektra").
  if (HWND agent = FindAgentMainWindow()) PostMessageW(agent, WM_SECONDINSTANCE, 0, 0);
}

}  // namespace plk
