// A config.xml that has broken while the agent runs ends it from inside a handler (a reload, a
// resume of the hotkeys, a version read), with the "XML Parsing error" box and exit code 255.
// Before that box the agent puts back what it changed outside itself, as its orderly shutdown
// does: ExitProcess runs no destructors.
#include <windows.h>

#include "agent/shell/Agent.h"

namespace plk {

void PutBackBeforeConfigFailure() {
  Agent& agent = TheAgent();
  if (agent.bridge) {
    agent.bridge->SetiTunesTitle(true);
    agent.bridge->Disconnect();
    if (!agent.bridge->artPath.empty()) DeleteFileW(agent.bridge->artPath.c_str());
    agent.bridge->artPath.clear();
  }
  agent.tray.Remove();
  // The box's own message loop must not run hotkeys or tray clicks that would connect again:
  // the main window goes (its hotkeys with it).
  if (agent.mainWindow) DestroyWindow(agent.mainWindow);
  agent.mainWindow = nullptr;
}

}  // namespace plk
