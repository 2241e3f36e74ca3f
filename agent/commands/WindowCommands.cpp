// Commands on iTunes' own main window rather than its automation interface: showing or hiding
// it, and emptying its search box.
#include "agent/commands/Commands.h"
#include "agent/player/CITunesCOM.h"
#include "agent/player/PlayerWindow.h"
#include "common/DiagnosticsLog.h"
#include "common/win/SystemError.h"

namespace plk {

namespace {

// Whether the window of another thread has that thread's keyboard focus.
bool HasFocus(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  return thread != 0 && GetGUIThreadInfo(thread, &info) && info.hwndFocus == window;
}

// Focus can only be set within one input queue: share iTunes' for the moment. Never a hung
// one's: joining its queue would hang the agent with it.
void GiveFocus(HWND window) {
  if (PlayerWindowHung(window)) return;
  const DWORD ours = GetCurrentThreadId();
  const DWORD theirs = GetWindowThreadProcessId(window, nullptr);
  const bool attached = theirs != 0 && theirs != ours && AttachThreadInput(ours, theirs, TRUE);
  SetFocus(window);  // answers with the window that had the focus, not with success
  if (attached) AttachThreadInput(ours, theirs, FALSE);  // undoes the sharing above: nothing to report
}

}  // namespace

bool ShowHideCommand(CommandContext& context) {
  const HWND iTunes = context.bridge->ITunesWindow();
  if (!iTunes) return false;
  // A minimised window is out of sight even while it is still the foreground window (as it stays
  // under Wine, and on Windows after Alt+Tab to it): showing it is what the user asks for.
  // Asked without waiting: a hung iTunes would otherwise hang the agent too.
  bool asked = false;
  if (IsIconic(iTunes))
    asked = ShowWindowAsync(iTunes, SW_RESTORE) != FALSE;
  else if (GetForegroundWindow() == iTunes)
    asked = ShowWindowAsync(iTunes, SW_MINIMIZE) != FALSE;
  else
    asked = SetForegroundWindow(iTunes) != FALSE;  // refused when another program holds the foreground
  if (!asked) SystemError::Last().Log(LogLevel::Warning, "command", "player-window-not-changed", L"Show/Hide iTunes");
  return true;
}

bool ClearSearchCommand(CommandContext& context) {
  CITunesCOM& bridge = *context.bridge;
  const HWND search = bridge.SearchBox();
  if (!search) return false;
  if (!SetPlayerWindowText(search, L""))
    SystemError::Last().Log(LogLevel::Warning, "command", "search-not-cleared", L"iTunes' search box did not answer");
  if (HasFocus(search)) return true;
  // Only when the user is in iTunes: the focus is never taken from another program.
  if (bridge.ITunesWindow() && GetForegroundWindow() == bridge.ITunesWindow()) GiveFocus(search);
  return true;
}

}  // namespace plk
