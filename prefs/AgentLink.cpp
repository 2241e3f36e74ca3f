#include "prefs/AgentLink.h"

#include "common/ControlMessages.h"
#include "common/DiagnosticsLog.h"

namespace plk {

namespace {

// Long enough for an agent that is still starting or busy with iTunes; an agent that hangs does
// not hang the tool for good.
constexpr UINT kSuspendTimeoutMs = 10000;

bool PostToAgent(UINT message) {
  const HWND agent = FindAgentWindow();
  if (!agent) return false;
  if (!PostMessageW(agent, message, 0, 0)) LogF("prefs", L"posting 0x%04x to the agent failed (error %lu)", message, GetLastError());
  return true;
}

}  // namespace

HWND FindAgentWindow() { return FindWindowW(kAgentWindowName, kAgentWindowName); }

void SuspendAgentHotkeys(HWND agent, bool suspend) {
  if (!agent) return;
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(agent, WM_SUSPENDHOTKEYS, suspend ? 1 : 0, 0, SMTO_NORMAL,
                           kSuspendTimeoutMs, &result))
    LogF("prefs", L"the agent did not answer the %ls of its hotkeys (error %lu)", suspend ? L"suspension" : L"resumption",
         GetLastError());
}

bool PostReloadToAgent() { return PostToAgent(WM_RELOADSETTINGS); }
bool PostTestToAgent() { return PostToAgent(WM_TESTSETTINGS); }

}  // namespace plk
