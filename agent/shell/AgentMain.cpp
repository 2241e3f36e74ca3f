// PlektraAgent's entry point: start-up, the message loop and shutdown, in their fixed order.
#include <windows.h>

#include <cwchar>
#include <string>

#include "agent/commands/HotkeyRegistration.h"
#include "agent/osd/SplashText.h"
#include "agent/shell/AboutBox.h"
#include "agent/shell/Agent.h"
#include "agent/shell/PlayerFollowing.h"
#include "agent/shell/BoundedExit.h"
#include "agent/player/CITunesCOM.h"
#include "agent/shell/MainWindow.h"
#include "agent/shell/SingleInstance.h"
#include "agent/shell/UpdateCheck.h"
#include "common/ConfigFile.h"
#include "common/DiagnosticsLog.h"
#include "common/HotkeyTable.h"
#include "common/PlayerChoice.h"
#include "common/win/ComApartment.h"
#include "common/win/FatalError.h"
#include "common/win/GdiplusSession.h"
#include "common/win/HtmlHelpTopic.h"
#include "common/win/WindowTimer.h"

namespace plk {

namespace {

// How long start-up waits for the output display's window before it goes on without it.
constexpr DWORD kDisplayWindowWaitMs = 5000;
// How long shutdown waits for the player thread to let go of iTunes: within the exit's deadline,
// leaving time for the displays.
constexpr DWORD kPlayerStopMs = kExitDeadlineMs - 1000;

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
void ReadTestSeams(SleepTimerState& sleep) {
  wchar_t value[32] = L"";
  DWORD length = GetEnvironmentVariableW(L"PLK_TEST_SLEEP_MINUTE_MS", value, 32);
  if (length > 0 && length < 32) {
    const unsigned long ms = wcstoul(value, nullptr, 10);
    if (ms >= 1 && ms <= 60000) sleep.UseMinuteMs(static_cast<UINT>(ms));
  }
  length = GetEnvironmentVariableW(L"PLK_TEST_SHUTDOWN", value, 32);
  if (length > 0 && length < 32) {
    const bool succeed = std::wstring(value) == L"ok";
    sleep.UseShutdownRequest([succeed] { return succeed; });
  }
}
#endif

}  // namespace

int Agent::Run(HINSTANCE instance) {
  // 1. One agent per user: a second one wakes the first and gives way.
  SingleInstance instanceLock;
  if (!instanceLock.IsFirst()) {
    WakeRunningAgent();
    return 0;
  }
  // The diagnostics log, before anything can go wrong (only the first agent writes it).
  OpenDiagnosticsLog(AgentLogPath());
  LogEvent(LogLevel::Info, "start", "agent-starting", L"PlektraAgent starting");
  if (instanceLock.IsSquatted())
    LogEvent(LogLevel::Warning, "start", "mutex-held-by-other-program", L"the name PlektraMutex is held by a program that is not a running agent: starting all the same");

  // 2. The hidden main window.
  instance_ = instance;
  mainWindow_ = CreateMainWindow(instance, this);

  // 3. Settings and hotkeys from config.xml (a broken file ends the process here, and at any
  // later reading, after putting back what the agent has changed by then).
  SetConfigExitCleanup([this] { PutBackBeforeConfigFailure(); });
  const FirstStart firstStart = TakeFirstStart();
  HotkeyTable hotkeys{};
  LoadConfig(&hotkeys, &settings_);

  // 4. The hotkeys; refused ones are told about once the tray icon or the display exists.
  hotkeys_.Register(hotkeys);

  // 5. The tray icon; step 10 sets its real state.
  if (settings_.ShowInTray) AddTrayIcon();

  // 6. This thread's COM apartment (the shell's own: it never calls iTunes), then the output
  // display and the input prompt. A prompt asked on the player thread serves iTunes' calls
  // while it waits for its answer and follows its track events; the new track shows once the
  // prompt has closed.
  const ComApartment apartment;
  osd_ = std::make_unique<OsdWindow>();
  prompt_ = std::make_unique<InputPrompt>();
  prompt_->SetAnswerWait([this](HANDLE done) { player_.WaitForAnswer(done); });
#ifdef PLK_TEST_SEAMS
  ReadTestSeams(sleep_);
#endif

  // 7. GDI+.
  auto gdiplus = std::make_unique<GdiplusSession>();

  // 8. The display threads; their windows come while the player connects.
  osd_->StartThread(settings_.OSDTopMost);
  prompt_->StartThread();

  // 9. The player thread with the bridge, which starts with the settings: connecting already
  // reads the current track (its tags from the configured field) and renames iTunes' window by
  // the title template, and shows nothing: it waits on no display window. The display shows
  // nothing until it has its window and its settings (step 11); a track a key asked for shows
  // even over a full-screen program.
  const bool playerStarted = player_.Start(mainWindow_, *osd_, settings_);
  if (!playerStarted)
    LogEvent(LogLevel::Error, "start", "player-thread-not-started", L"the player thread did not start: iTunes is not reached");

  // 10. iTunes, started only if the settings say so (and not at all while any player is
  // followed): on the player thread, which tells the outcome (the tray's state, the log's
  // "running") when it has it.
  const bool startITunes = settings_.StartiTunesAtStart;
  const bool connectPosted =
      PlayerChoiceOf(settings_.Player) != PlayerChoice::AnyPlayer &&
      player_.thread()->Post([startITunes](CITunesCOM& bridge) { bridge.Connect(startITunes); }, true);

  // 11. The display windows; the media session's side (Automatic follows the session once
  // start-up's connection to iTunes has been tried, and only without iTunes); then everyone's
  // copy of the settings.
  osd_->WaitForWindow(kDisplayWindowWaitMs);
  prompt_->WaitForWindow(kDisplayWindowWaitMs);
  player_.StartMedia(mainWindow_, *osd_, [this] { ShowTrackInTray(); });
  DistributeSettings();
  if (!connectPosted) {
    player_.MarkStartupConnectTold();
    ShowConnectionState();
    FollowPlayerSetting();
    LogEvent(LogLevel::Info, "start", "agent-running", L"running");
  }

  // 12. Track navigation is open.
  player_.navigation().Open();
  StartTimer(mainWindow_, IDT_UPDATECHECK, kAutomaticUpdateCheckDelayMs, "update", "update-timer-not-set");

  // 13. The splash.
  if (settings_.ShowSplash) {
    wchar_t prettyVersion[15] = L"";
    ReadVersionInfo(nullptr, prettyVersion);
    osd_->Show(SplashText(prettyVersion), false);
  }
  AskAboutWindowsShortcuts(firstStart);
  hotkeys_.ReportRefused();
  if (firstStart.first) ShowWelcome(hotkeys);

  // 14. The message loop, until the quit message.
  const int exitCode = RunMessageLoop();
  // No key is taken from the user once the agent stops answering.
  hotkeys_.StopHook();

  // Shutdown, bounded in time whatever iTunes does.
  // 1., 2. iTunes gets its own title back (with the cover file, the tray icon and the hotkeys)
  // and is let go (not quit), after what was handed to the player thread before.
  BeginExit();
  // The media session's thread ends (its waits are bounded) and its cover file goes.
  player_.StopMedia();
  // 3. The bridge deletes the temporary art file and leaves the COM apartment; a player thread
  // stuck in a call to a hung iTunes is left behind with its object (the exit's deadline ends it).
  player_.Stop(kPlayerStopMs);
  // 4. The display threads end before their objects go; then GDI+. A thread that does not end
  // in time keeps its object: its window may still get messages.
  if (osd_->StopThread())
    osd_.reset();
  else
    osd_.release();
  if (prompt_->StopThread())
    prompt_.reset();
  else
    prompt_.release();
  gdiplus.reset();
  // 5. The mutex.
  instanceLock.Release();
  // 6. The tray icon.
  tray_.Remove();
  CloseHelpWindows();
  // 7. The quit message's code.
  LogEvent(LogLevel::Info, "start", "agent-ended", FormatText(L"PlektraAgent ended with exit code %d", exitCode));
  CloseDiagnosticsLog();
  return exitCode;
}

}  // namespace plk

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  plk::InstallFatalErrorHandler();
  try {
    // The one owner of the agent's objects, for the whole process: a player thread or a display
    // left behind at the exit may still reach its part.
    static plk::Agent agent;
    return agent.Run(instance);
  } catch (...) {
    plk::EndOnFatalError(std::current_exception());
  }
}
