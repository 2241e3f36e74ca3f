#include "agent/player/PlayerProcessWatch.h"

#include "agent/player/AgentMainWindow.h"
#include "common/ControlMessages.h"

namespace plk {

void PlayerProcessWatch::Start(HWND playerWindow) {
  Stop();
  DWORD pid = 0;
  if (!playerWindow || !GetWindowThreadProcessId(playerWindow, &pid) || !pid) return;
  process_.reset(OpenProcess(SYNCHRONIZE, FALSE, pid));
  if (!process_) return;
  if (!RegisterWaitForSingleObject(&wait_, process_.get(), OnEnded, nullptr, INFINITE,
                                   WT_EXECUTEONLYONCE | WT_EXECUTEINWAITTHREAD))
    wait_ = nullptr;
}

void PlayerProcessWatch::Stop() {
  // Waits for a callback under way, so that none runs after the watch is gone.
  if (wait_) UnregisterWaitEx(wait_, INVALID_HANDLE_VALUE);
  wait_ = nullptr;
  process_.reset();
}

bool PlayerProcessWatch::Ended() const {
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0;
}

void CALLBACK PlayerProcessWatch::OnEnded(void*, BOOLEAN) {
  if (HWND agent = FindAgentMainWindow()) PostMessageW(agent, WM_ITUNESLOST, 0, 0);
}

}  // namespace plk
