#include "agent/shell/MainWindow.h"

#include "agent/commands/HotkeyRegistration.h"
#include "agent/osd/MonitorList.h"
#include "agent/player/OutgoingCall.h"
#include "agent/shell/Agent.h"
#include "agent/shell/AboutBox.h"
#include "agent/shell/AgentTimers.h"
#include "agent/shell/SettingsToolLaunch.h"
#include "agent/shell/UpdateCheck.h"
#include "agent/shell/res/Resource.h"
#include "common/ConfigFile.h"
#include "common/ControlMessages.h"
#include "common/win/HtmlHelpTopic.h"

namespace plk {

namespace {

void ShowConnectionState() {
  Agent& agent = TheAgent();
  agent.tray.ShowConnectionState(agent.bridge->IsConnected(), agent.settings.ShowInTray);
}

void OnCommand(WORD id) {
  Agent& agent = TheAgent();
  switch (id) {
    case IDM_EXIT:
      RequestExit();
      break;
    case IDM_SETTINGS:
      StartSettingsTool();
      break;
    case IDM_ABOUT:
      OpenAboutBox(agent.instance, agent.mainWindow);
      break;
    case IDM_HELP:
      ShowHelpTopic(kAgentHelpTopic);
      break;
    case IDM_UPDATE:
      StartUpdateCheck(agent.mainWindow, UpdateCheckKind::Manual);
      break;
    case IDM_CONNECT:
      if (agent.bridge->IsConnected())
        agent.bridge->Disconnect();
      else
        agent.bridge->Connect(true);
      ShowConnectionState();
      break;
  }
}

void OnTimer(HWND hwnd, UINT_PTR id) {
  switch (id) {
    case IDT_NAVREADY:
      KillTimer(hwnd, IDT_NAVREADY);
      TheAgent().navReady = true;
      break;
    case IDT_RELOAD:
      KillTimer(hwnd, IDT_RELOAD);
      ReloadSettings();
      break;
    case IDT_SLEEP: {
      PromptCommandContext commands = PromptCommands();
      OnSleepTimer(commands);
      break;
    }
    case IDT_UPDATECHECK:
      KillTimer(hwnd, IDT_UPDATECHECK);  // once per run
      StartAutomaticUpdateCheck(hwnd);
      break;
  }
}

void OnTrayIcon(LPARAM event) {
  Agent& agent = TheAgent();
  switch (event) {
    case WM_LBUTTONDBLCLK:
      if (agent.bridge->IsConnected()) {
        StartSettingsTool();
      } else {
        agent.bridge->Reconnect();
        agent.bridge->Connect(true);
        ShowConnectionState();
      }
      break;
    case WM_RBUTTONDOWN:
      ShowTrayMenu(agent.mainWindow, agent.instance, agent.bridge->IsConnected());
      break;
    case NIN_BALLOONUSERCLICK:
      OnUpdateBalloonClick();
      break;
  }
}

void OnSuspendHotkeys(HWND hwnd, WPARAM suspend) {
  if (suspend == 1) {
    UnregisterHotkeys(hwnd);
    return;
  }
  HotkeyTable hotkeys{};
  LoadConfig(&hotkeys, nullptr);
  RegisterHotkeys(hwnd, hotkeys);
}

void OnDisplayChange() {
  // A monitor the display was set to use may be gone: fall back to the first until the next
  // reload from config.xml.
  Agent& agent = TheAgent();
  const int count = static_cast<int>(ListMonitors().monitors.size());
  if (agent.settings.OSDMonitor > count) {
    agent.settings.OSDMonitor = 1;
    DistributeSettings();
  }
}

void CloseAgent() {
  Agent& agent = TheAgent();
  if (agent.bridge->IsConnected()) agent.bridge->QuitiTunes();
  PostQuitMessage(0);
}

}  // namespace

HWND CreateMainWindow(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MainWndProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hIconSm = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kAgentWindowName;
  RegisterClassExW(&wc);
  return CreateWindowExW(0, kAgentWindowName, kAgentWindowName, 0, CW_USEDEFAULT, CW_USEDEFAULT, 0,
                         0, HWND_MESSAGE, nullptr, instance, nullptr);
}

// While the bridge waits for iTunes to answer a call, COM's modal loop still hands us sent
// messages (the tray's, a broadcast). Those that may call iTunes wait until the call is done, as
// iTunes' own events do; the others are handled at once.
bool WaitsForTheBridge(UINT msg) {
  switch (msg) {
    case WM_DESTROY:
    case WM_QUERYENDSESSION:
    case WM_SUSPENDHOTKEYS:
      return false;
    default:
      return msg == WM_CLOSE || msg == WM_ENDSESSION || msg == WM_DISPLAYCHANGE || msg == WM_COMMAND ||
             msg == WM_TIMER || msg == WM_HOTKEY || (msg >= kWmApp && msg <= kWmApp + 0x3F);
  }
}

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Agent& agent = TheAgent();
  if (OutgoingCall::Pending() && WaitsForTheBridge(msg)) {
    PostMessageW(hwnd, msg, wParam, lParam);
    return 0;
  }
  switch (msg) {
    case WM_DESTROY:
      UnregisterHotkeys(hwnd);
      return 0;
    case WM_CLOSE:
      CloseAgent();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // Only a session that really ends takes the agent (and iTunes) with it.
      if (wParam) CloseAgent();
      return 0;
    case WM_DISPLAYCHANGE:
      OnDisplayChange();
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam));
      return 0;
    case WM_TIMER:
      OnTimer(hwnd, wParam);
      return 0;
    case WM_TRAYICON:
      OnTrayIcon(lParam);
      return 0;
    case WM_ITUNESQUITTING:
      // iTunes is about to ask the user; give it a moment to go.
      Sleep(500);
      if (agent.settings.QuitWithiTunes)
        PostQuitMessage(0);
      else
        ShowConnectionState();
      return 0;
    case WM_ITUNESLOST:
      agent.bridge->ForgetDeadPlayer();
      ShowConnectionState();
      return 0;
    case WM_SECONDINSTANCE:
      if (!agent.bridge->IsConnected()) agent.bridge->Connect(true);
      ShowConnectionState();
      return 0;
    case WM_RELOADSETTINGS:
      // Restarting the timer folds a burst of saves into one reload.
      KillTimer(hwnd, IDT_RELOAD);
      SetTimer(hwnd, IDT_RELOAD, 500, nullptr);
      return 0;
    case WM_TESTSETTINGS:
      TestSettings();
      return 0;
    case WM_SUSPENDHOTKEYS:
      OnSuspendHotkeys(hwnd, wParam);
      return 0;
    case WM_HOTKEY:
      if (wParam < kCommandCount && agent.bridge && agent.prompt) {
        PromptCommandContext commands = PromptCommands();
        RunPromptCommand(commands, static_cast<CommandId>(wParam));
      }
      return 0;
    case WM_UPDATECHECKED:
      OnUpdateChecked(wParam);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace plk
