#include "agent/shell/MainWindow.h"

#include "agent/commands/DispatchCommand.h"
#include "agent/commands/HotkeyRegistration.h"
#include "agent/player/CITunesCOM.h"
#include "agent/player/PlayerThread.h"
#include "agent/shell/AboutBox.h"
#include "agent/shell/Agent.h"
#include "agent/shell/PlayerFollowing.h"
#include "agent/shell/BoundedExit.h"
#include "agent/shell/SettingsDistribution.h"
#include "agent/shell/SettingsToolLaunch.h"
#include "agent/shell/UpdateCheck.h"
#include "agent/shell/res/Resource.h"
#include <memory>
#include <utility>
#include "common/ConfigFile.h"
#include "common/ControlMessages.h"
#include "common/DiagnosticsLog.h"
#include "common/MonitorList.h"
#include "common/win/HtmlHelpTopic.h"
#include "common/win/SystemError.h"
#include "common/win/WindowTimer.h"

namespace plk {

namespace {

// The shell announces its restart with this registered message; its tray has forgotten our icon.
const UINT kTaskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");

}  // namespace

// Messages can arrive before start-up has made the bridge and the display: while the
// "XML Parsing error" box is up, its message loop runs this window's procedure.
bool Agent::Started() const {
  return player_.thread() && osd_;
}

CommandContext Agent::Commands(HWND hwnd) {
  const PlayerView& view = player_.view();
  CommandContext context;
  context.mainWindow = hwnd;
  context.media = player_.media();
  context.settings = &settings_;
  context.player = player_.thread();
  context.attached = view.attached;
  context.playerWindowKnown = view.playerWindow != nullptr;
  context.lastSnapshot = &view.snapshot;
  context.navigation = &player_.navigation();
  context.notConnectedShown = &player_.notConnectedShown();
  context.notRespondingShown = &player_.notRespondingShown();
  context.trackKey = &player_.trackKey();
  context.showText = [this](const wchar_t* text) {
    if (osd_) osd_->Show(text, false);
  };
  context.requestExit = [this] { RequestExit(); };
  context.startSettingsTool = StartSettingsTool;
  context.runPromptCommand = [this](CommandId id) {
    if (!prompt_) return false;
    PromptCommandContext commands = PromptCommands();
    return RunPromptCommand(commands, id);
  };
  context.runPromptCommandOnPlayer = [hwnd, prompt = prompt_.get()](CITunesCOM& bridge, Settings& settings,
                                                                     CommandId id) {
    if (!prompt) return false;
    PromptCommandContext commands;
    commands.mainWindow = hwnd;
    commands.bridge = &bridge;
    commands.prompt = prompt;
    commands.settings = &settings;
    return RunPromptCommand(commands, id);
  };
  return context;
}

// Work for iTunes that the user asked for by the tray or a second start: the tray tells the
// connection state once it is done, changed or not.
void Agent::OnPlayerThread(PlayerThread::Job job) {
  if (!player_.thread()->Post(std::move(job), true)) LogEvent(LogLevel::Warning, "connect", "player-job-dropped", L"dropped: too much waits for iTunes");
}

// A command the user asked for, by a hotkey or the tray menu.
void Agent::RunCommand(HWND hwnd, int id) {
  CommandContext context = Commands(hwnd);
  DispatchCommand(context, id);
}

// A playback item of the tray menu: the same command, guard and texts as its hotkey.
void Agent::RunFromMenu(CommandId id) { RunCommand(mainWindow_, static_cast<int>(id)); }

void Agent::OnCommand(WORD id) {
  switch (id) {
    case IDM_PLAYPAUSE:
      RunFromMenu(CommandId::PlayPause);
      break;
    case IDM_NEXTTRACK:
      RunFromMenu(CommandId::NextTrack);
      break;
    case IDM_PREVIOUSTRACK:
      RunFromMenu(CommandId::PreviousTrack);
      break;
    case IDM_EXIT:
      RequestExit();
      break;
    case IDM_SETTINGS:
      StartSettingsTool();
      break;
    case IDM_ABOUT:
      OpenAboutBox(instance_, mainWindow_);
      break;
    case IDM_HELP:
      ShowHelpTopic(kAgentHelpTopic);
      break;
    case IDM_UPDATE:
      StartUpdateCheck(mainWindow_, UpdateCheckKind::Manual);
      break;
    case IDM_CONNECT:
      OnPlayerThread([](CITunesCOM& bridge) {
        if (bridge.IsConnected())
          bridge.Disconnect();
        else
          bridge.Connect(true);
      });
      break;
  }
}

namespace {

// The main window's timers, each declared by the code that arms it. They share the window, so
// no two may share an id.
constexpr UINT_PTR kMainWindowTimers[] = {IDT_NAVREADY, IDT_UPDATECHECK, IDT_SLEEP,
                                          IDT_RELOAD,   IDT_TRAYMINUTE,  IDT_PLAYERWATCH};

template <size_t N>
constexpr bool AllDifferent(const UINT_PTR (&ids)[N]) {
  for (size_t i = 0; i < N; ++i)
    for (size_t j = i + 1; j < N; ++j)
      if (ids[i] == ids[j]) return false;
  return true;
}
static_assert(AllDifferent(kMainWindowTimers), "two of the main window's timers share an id");

}  // namespace

void Agent::OnTimer(HWND hwnd, UINT_PTR id) {
  switch (id) {
    case IDT_NAVREADY: {
      CommandContext context = Commands(hwnd);
      OpenNavigationGuard(context);
      break;
    }
    case IDT_PLAYERWATCH:
      if (player_.WatchForITunes()) ShowTrackInTray();
      break;
    case IDT_RELOAD:
      StopTimer(hwnd, IDT_RELOAD);
      ReloadSettings();
      break;
    case IDT_SLEEP: {
      PromptCommandContext commands = PromptCommands();
      OnSleepTimer(commands);
      break;
    }
    case IDT_TRAYMINUTE:
      OnTrayMinute();
      break;
    case IDT_UPDATECHECK:
      StopTimer(hwnd, IDT_UPDATECHECK);  // once per run
      StartAutomaticUpdateCheck(hwnd, settings_);
      break;
  }
}

void Agent::OnTrayIcon(LPARAM event) {
  switch (event) {
    case WM_LBUTTONDBLCLK:
      if (player_.view().connected) {
        StartSettingsTool();
      } else {
        OnPlayerThread([](CITunesCOM& bridge) {
          bridge.Reconnect();
          if (!bridge.Attached()) bridge.Connect(true);
        });
      }
      break;
    case WM_RBUTTONDOWN:
      ShowTrayMenu(mainWindow_, instance_, player_.view().connected);
      break;
    case NIN_BALLOONUSERCLICK:
      updates_.OnBalloonClick();
      break;
  }
}

void Agent::OnDisplayChange() {
  // A monitor the display was set to use may be gone: fall back to the first until the next
  // reload from config.xml.
  const int count = static_cast<int>(ListMonitors().monitors.size());
  if (settings_.OSDMonitor > count) {
    LogEvent(LogLevel::Warning, "display", "display-monitor-gone", FormatText(L"monitor %d gone (%d present): the display uses monitor 1", static_cast<int>(settings_.OSDMonitor),
         count));
    settings_.OSDMonitor = 1;
    DistributeSettings();
  }
}

void Agent::CloseAgent() {
  LogEvent(LogLevel::Info, "start", "agent-closing", L"closing");
  BeginExit();
  // Handed over, never waited for: done if iTunes answers within the exit's time.
  if (player_.thread() && player_.view().connected) player_.thread()->Post([](CITunesCOM& bridge) { bridge.QuitiTunes(); });
  PostQuitMessage(0);
}

void Agent::OnTaskbarCreated() {
  if (!tray_.present()) return;
  LogEvent(LogLevel::Info, "start", "shell-restarted", L"the shell restarted: the tray icon is added again");
  tray_.AddAgain();
  ShowConnectionState();
}

void Agent::ShowConnectionState() {
  const bool connected = player_.view().connected;
  LogEvent(LogLevel::Info, "connect", connected ? "player-connected" : "player-disconnected", connected ? L"connected to iTunes" : L"not connected to iTunes");
  tray_.ShowConnectionState(connected, settings_.ShowInTray);
  ShowTrackInTray();
}

HWND CreateMainWindow(HINSTANCE instance, Agent* agent) {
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
  RegisterClassExW(&wc);  // refused only once registered; the window's creation says if it matters
  // A hidden top-level window, never shown: unlike a message-only one, FindWindowW finds it (the
  // settings tool, a second agent) and it hears broadcasts (session end, display change, the
  // shell's restart).
  const HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, kAgentWindowName, kAgentWindowName, WS_POPUP, CW_USEDEFAULT,
                                      CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, agent);
  if (!window) SystemError::Last().Log(LogLevel::Error, "start", "window-not-created", L"the main window");
  return window;
}

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The agent comes with the window's creation; nothing reaches it before.
  if (msg == WM_NCCREATE)
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  auto* agent = reinterpret_cast<Agent*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!agent) return DefWindowProcW(hwnd, msg, wParam, lParam);
  return agent->OnMessage(hwnd, msg, wParam, lParam);
}

LRESULT Agent::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The end of the session, or a close, put everything back at once: Windows may end the
  // process as soon as WM_ENDSESSION returns. This thread never calls iTunes, so nothing here
  // waits for it; quitting iTunes is handed to the player thread within the exit's time.
  if ((msg == WM_ENDSESSION && wParam) || msg == WM_CLOSE) {
    if (!exit_.begun()) LogEvent(LogLevel::Info, "start", msg == WM_CLOSE ? "close-asked" : "session-ending", msg == WM_CLOSE ? L"asked to close" : L"the session ends");
    BeginExit();
  }
  switch (msg) {
    case WM_DESTROY:
      hotkeys_.Unregister();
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
    case WM_ENDNOW:
      // An upgrade or an uninstall: never a question, iTunes stays.
      LogEvent(LogLevel::Info, "start", "end-now-asked", L"asked to end now, leaving iTunes running");
      PostQuitMessage(0);
      return 0;
  }
  if (!Started()) return DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == kTaskbarCreated && kTaskbarCreated != 0) {
    OnTaskbarCreated();
    return 0;
  }
  switch (msg) {
    case WM_HOTKEY:
      RunCommand(hwnd, static_cast<int>(wParam));
      return 0;
    case WM_DISPLAYCHANGE:
      OnDisplayChange();
      return 0;
    case WM_POWERBROADCAST:
      // A slow answer around sleep is when Windows drops a keyboard hook without a word.
      if (wParam == PBT_APMRESUMEAUTOMATIC) hotkeys_.ReinstallHook();
      return TRUE;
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
      LogEvent(LogLevel::Info, "connect", "player-quitting", L"iTunes is quitting");
      Sleep(500);
      if (settings_.QuitWithiTunes)
        PostQuitMessage(0);
      else
        ShowConnectionState();
      return 0;
    case WM_PLAYERCHANGED:
      player_.TakeView();
      if (wParam || lParam)
        ShowConnectionState();
      else
        ShowTrackInTray();
      if (wParam && !player_.startupConnectTold()) {
        // Start-up is done once its first connection has been tried.
        player_.MarkStartupConnectTold();
        LogEvent(LogLevel::Info, "start", "agent-running", L"running");
      }
      player_.OnPlayerFollowed();
      return 0;
    case WM_PLAYERCOMMANDDONE: {
      CommandContext context = Commands(hwnd);
      OnPlayerCommandDone(context, wParam, lParam);
      return 0;
    }
    case WM_SECONDINSTANCE:
      LogEvent(LogLevel::Info, "start", "second-start-woke", L"woken by a second start");
      OnPlayerThread([](CITunesCOM& bridge) {
        if (!bridge.IsConnected()) bridge.Connect(true);
      });
      return 0;
    case WM_RELOADSETTINGS:
      // Restarting the timer folds a burst of saves into one reload.
      StartTimer(hwnd, IDT_RELOAD, 500, "config", "reload-timer-not-set");
      return 0;
    case WM_TESTSETTINGS:
      TestSettings();
      return 0;
    case WM_SUSPENDHOTKEYS:
      hotkeys_.Suspend(wParam, static_cast<DWORD>(lParam));
      return 0;
    case WM_SETTINGSTOOLENDED:
      hotkeys_.OnSettingsToolEnded();
      return 0;
    case WM_MEDIASESSION:
      if (player_.OnMediaSessionNews()) ShowTrackInTray();
      return 0;
    case WM_UPDATECHECKED:
      updates_.OnChecked(wParam, tray_, settings_);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace plk
