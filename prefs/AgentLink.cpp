#include "prefs/AgentLink.h"

#include "common/ControlMessages.h"
#include "common/DiagnosticsLog.h"
#include "common/win/SystemError.h"

namespace plk {

namespace {

// Long enough for an agent that is still starting or busy with iTunes; an agent that hangs does
// not hang the tool for good.
constexpr UINT kSuspendTimeoutMs = 10000;

bool PostToAgent(UINT message) {
  const HWND agent = FindAgentWindow();
  if (!agent) return false;
  if (!PostMessageW(agent, message, 0, 0))
    SystemError::Last().Log(LogLevel::Warning, "prefs", "agent-not-told", FormatText(L"message 0x%04x", message));
  return true;
}

}  // namespace

HWND FindAgentWindow() { return FindWindowW(kAgentWindowName, kAgentWindowName); }

void SuspendAgentHotkeys(HWND agent, bool suspend) {
  if (!agent) return;
  DWORD_PTR result = 0;
  // The agent holds the release only while this process runs, so a tool that is killed or
  // crashes does not leave the user without hotkeys.
  if (!SendMessageTimeoutW(agent, WM_SUSPENDHOTKEYS, suspend ? 1 : 0, static_cast<LPARAM>(GetCurrentProcessId()),
                           SMTO_NORMAL,
                           kSuspendTimeoutMs, &result))
    SystemError::Last().Log(LogLevel::Warning, "prefs", "agent-no-answer",
                            suspend ? L"the suspension of its hotkeys" : L"the resumption of its hotkeys");
}

bool PostReloadToAgent() { return PostToAgent(WM_RELOADSETTINGS); }
bool PostTestToAgent() { return PostToAgent(WM_TESTSETTINGS); }

}  // namespace plk
