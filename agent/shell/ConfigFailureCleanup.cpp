// A config.xml that has broken while the agent runs ends it from inside a handler (a reload, a
// resume of the hotkeys, a version read), with the "XML Parsing error" box and exit code 255.
// Before that box the agent puts back what it changed outside itself, as its orderly shutdown
// does: ExitProcess runs no destructors.
#include <windows.h>

#include "agent/shell/Agent.h"
#include "agent/shell/BoundedExit.h"
#include "agent/player/CITunesCOM.h"
#include "common/DiagnosticsLog.h"

namespace plk {

void Agent::PutBackBeforeConfigFailure() {
  PutBackOutsideChanges();
  // Let go of iTunes before the box, as far as a hung iTunes lets us: ExitProcess follows.
  if (player_.thread() && !player_.thread()->RunAndWait([](CITunesCOM& bridge) { bridge.Disconnect(); }, kExitDeadlineMs / 2))
    LogEvent(LogLevel::Warning, "start", "player-not-released-before-config-error", L"iTunes was not let go of before the config.xml error");
  // The box's own message loop must not run hotkeys or tray clicks that would connect again:
  // the main window goes.
  if (mainWindow_) DestroyWindow(mainWindow_);  // the main thread's own window: cannot be refused
  mainWindow_ = nullptr;
}

}  // namespace plk
