// PlektraAgent's entry point: start-up, the message loop and shutdown, in their fixed order.
#include <windows.h>

#include <cwchar>
#include <string>

#include "agent/commands/HotkeyRegistration.h"
#include "agent/osd/SplashText.h"
#include "agent/player/ComCallWait.h"
#include "agent/shell/AboutBox.h"
#include "agent/shell/Agent.h"
#include "agent/shell/PlayerFollowing.h"
#include "agent/shell/BoundedExit.h"
#include "agent/shell/BridgeDisplayOnOsd.h"
#include "agent/shell/MainWindow.h"
#include "agent/shell/SingleInstance.h"
#include "agent/shell/UpdateCheck.h"
#include "common/ConfigFile.h"
#include "common/DiagnosticsLog.h"
#include "common/HotkeyTable.h"
#include "common/win/FatalError.h"
#include "common/win/GdiplusSession.h"
#include "common/win/HtmlHelpTopic.h"

namespace plk {

Agent& TheAgent() {
  static Agent agent;
  return agent;
}

namespace {

// How long start-up waits for the output display's window before it goes on without it.
constexpr DWORD kDisplayWindowWaitMs = 5000;

int RunMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) == 1) {
    if (RouteToAboutBox(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

#ifdef PLK_TEST_SEAMS
// Only in the end-to-end tests' build of the agent (PlektraAgentTest.exe), never in the one that
// ships: PLK_TEST_SLEEP_MINUTE_MS makes a sleep-timer minute that many milliseconds;
// PLK_TEST_SHUTDOWN ("ok" or "fail") replaces the shutdown request by one that only answers so.
void ReadTestSeams(Agent& agent) {
  wchar_t value[32] = L"";
  DWORD length = GetEnvironmentVariableW(L"PLK_TEST_SLEEP_MINUTE_MS", value, 32);
  if (length > 0 && length < 32) {
    const unsigned long ms = wcstoul(value, nullptr, 10);
    if (ms >= 1 && ms <= 60000) agent.sleepMinuteMs = static_cast<UINT>(ms);
  }
  length = GetEnvironmentVariableW(L"PLK_TEST_SHUTDOWN", value, 32);
  if (length > 0 && length < 32) {
    const bool succeed = std::wstring(value) == L"ok";
    agent.requestShutdown = [succeed] { return succeed; };
  }
}
#endif

int RunAgent(HINSTANCE instance) {
  Agent& agent = TheAgent();

  // 1. One agent per user: a second one wakes the first and gives way.
  SingleInstance instanceLock;
  if (!instanceLock.IsFirst()) {
    WakeRunningAgent();
    return 0;
  }
  // The diagnostics log, before anything can go wrong (only the first agent writes it).
  OpenDiagnosticsLog(AgentLogPath());
  Log("start", L"PlektraAgent starting");
  if (instanceLock.IsSquatted())
    Log("start", L"the name PlektraMutex is held by a program that is not a running agent: starting all the same");

  // 2. The hidden main window.
  agent.instance = instance;
  agent.mainWindow = CreateMainWindow(instance);

  // 3. Settings and hotkeys from config.xml (a broken file ends the process here, and at any
  // later reading, after putting back what the agent has changed by then).
  SetConfigExitCleanup(PutBackBeforeConfigFailure);
  const FirstStart firstStart = TakeFirstStart();
  HotkeyTable hotkeys{};
  LoadConfig(&hotkeys, &agent.settings);

  // 4. The hotkeys; refused ones are told about once the tray icon or the display exists.
  RegisterAgentHotkeys(hotkeys);

  // 5. The tray icon; step 10 sets its real state.
  if (agent.settings.ShowInTray) AddTrayIcon();

  // 6. The bridge (which makes this thread a COM apartment), then the output display and the
  // input prompt. While a prompt waits for its answer, iTunes' calls into this apartment are
  // served and its track events followed; the new track shows once the prompt has closed.
  agent.bridge = std::make_unique<CITunesCOM>();
  agent.bridge->TellTrackChangesTo(ShowTrackInTray);
  agent.osd = std::make_unique<OsdWindow>();
  agent.prompt = std::make_unique<InputPrompt>();
  agent.prompt->SetAnswerWait([](HANDLE done) {
    TheAgent().bridge->WhileUserAnswers([done] { WaitServingComCalls(done); }, false);
  });
#ifdef PLK_TEST_SEAMS
  ReadTestSeams(agent);
#endif

  // 7. GDI+.
  auto gdiplus = std::make_unique<GdiplusSession>();

  // 8., 9. The display threads, and their windows.
  agent.osd->StartThread(agent.settings.OSDTopMost);
  agent.prompt->StartThread();
  agent.osd->WaitForWindow(kDisplayWindowWaitMs);
  agent.prompt->WaitForWindow(kDisplayWindowWaitMs);

  // 10. Everyone's copy of the settings, before the connection: connecting already reads the
  // current track (its tags from the configured field) and renames iTunes' window by the title
  // template, so the bridge must know the settings by then. From here on it shows its texts on
  // the display, which has its settings.
  agent.bridge->ShowOn(BridgeDisplayOnOsd(*agent.osd, [] {
    // The track a key asked for comes within moments (iTunes' event follows the call).
    constexpr unsigned long long kTrackKeyMs = 3000;
    const unsigned long long at = TheAgent().trackKeyAt;
    return at != 0 && GetTickCount64() - at < kTrackKeyMs;
  }));
  DistributeSettings();

  // 11. iTunes, started only if the settings say so (and not at all while any player is followed).
  if (PlayerChoiceOf(agent.settings.Player) != PlayerChoice::AnyPlayer)
    agent.bridge->Connect(agent.settings.StartiTunesAtStart);
  LogF("connect", L"%ls", agent.bridge->IsConnected() ? L"connected to iTunes" : L"not connected to iTunes");
  agent.tray.ShowConnectionState(agent.bridge->IsConnected(), agent.settings.ShowInTray);
  ShowTrackInTray();
  // Other players: the media session's side, once it is known whether iTunes is there (Automatic
  // follows the session only without it).
  agent.media = std::make_unique<MediaSessionView>(agent.mainWindow);
  agent.media->ShowOn(BridgeDisplayOnOsd(*agent.osd));
  agent.media->TellTrackChangesTo(ShowTrackInTray);
  FollowPlayerSetting();

  // 12. Track navigation is open.
  agent.navReady = true;
  SetTimer(agent.mainWindow, IDT_UPDATECHECK, kAutomaticUpdateCheckDelayMs, nullptr);

  // 13. The splash.
  if (agent.settings.ShowSplash) {
    wchar_t prettyVersion[15] = L"";
    ReadVersionInfo(nullptr, prettyVersion);
    agent.osd->Show(SplashText(prettyVersion), false);
  }
  AskAboutWindowsShortcuts(firstStart);
  ReportRefusedHotkeys();
  if (firstStart.first) ShowWelcome(hotkeys);
  Log("start", L"running");

  // 14. The message loop, until the quit message.
  const int exitCode = RunMessageLoop();
  // No key is taken from the user once the agent stops answering.
  agent.shortcutHook.Stop();

  // Shutdown, bounded in time whatever iTunes does.
  // 1., 2. iTunes gets its own title back (with the cover file, the tray icon and the hotkeys)
  // and is let go (not quit).
  BeginExit();
  // The media session's thread ends (its waits are bounded) and its cover file goes.
  if (agent.media) agent.media->Stop();
  agent.bridge->Disconnect();
  // 3. The bridge deletes the temporary art file and leaves the COM apartment.
  agent.bridge.reset();
  // 4. The display threads end before their objects go; then GDI+. A thread that does not end
  // in time keeps its object: its window may still get messages.
  if (agent.osd->StopThread())
    agent.osd.reset();
  else
    agent.osd.release();
  if (agent.prompt->StopThread())
    agent.prompt.reset();
  else
    agent.prompt.release();
  gdiplus.reset();
  // 5. The mutex.
  instanceLock.Release();
  // 6. The tray icon.
  agent.tray.Remove();
  CloseHelpWindows();
  // 7. The quit message's code.
  LogF("start", L"PlektraAgent ended with exit code %d", exitCode);
  CloseDiagnosticsLog();
  return exitCode;
}

}  // namespace
}  // namespace plk

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  plk::InstallFatalErrorHandler();
  try {
    return plk::RunAgent(instance);
  } catch (...) {
    plk::EndOnFatalError(std::current_exception());
  }
}
