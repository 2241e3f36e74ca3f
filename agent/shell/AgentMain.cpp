// PlektraAgent's entry point: start-up, the message loop and shutdown, in their fixed order.
#include <windows.h>

#include "agent/shell/Agent.h"
#include "agent/shell/MainWindow.h"
#include "agent/shell/SingleInstance.h"
#include "common/ConfigFile.h"
#include "common/HotkeyTable.h"

namespace plk {

Agent& TheAgent() {
  static Agent agent;
  return agent;
}

namespace {

int RunMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) == 1) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

int RunAgent(HINSTANCE instance) {
  Agent& agent = TheAgent();

  // 1. One agent per user: a second one wakes the first and gives way.
  SingleInstance instanceLock;
  if (!instanceLock.IsFirst()) {
    WakeRunningAgent();
    return 0;
  }

  // 2. The hidden main window.
  agent.instance = instance;
  agent.mainWindow = CreateMainWindow(instance);

  // 3. Settings and hotkeys from config.xml (a broken file ends the process here).
  HotkeyTable hotkeys{};
  LoadConfig(&hotkeys, &agent.settings);

  // 14. The message loop, until the quit message.
  const int exitCode = RunMessageLoop();

  // Shutdown.
  // 5. Release the mutex.
  instanceLock.Release();
  // 7. The quit message's code.
  return exitCode;
}

}  // namespace
}  // namespace plk

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) { return plk::RunAgent(instance); }
