#pragma once
// The agent's process-wide objects and their one owner, made once in AgentMain.cpp. They live on
// the main thread from start-up to shutdown; the main window (its procedure reaches the owner
// through the window) and the owner's own steps hand each part only what it needs. The parts keep
// their own state: the hotkeys' registrations (AgentHotkeys), the link to the players
// (PlayerLink), the sleep timer's (SleepTimerState), the exit's (AgentExit) and the update
// notices' (UpdateNotices); commands reach what they may touch through their context only.
#include <windows.h>

#include <memory>

#include "agent/commands/CommandContext.h"
#include "agent/commands/PromptCommands.h"
#include "agent/commands/SleepTimerState.h"
#include "agent/osd/InputPrompt.h"
#include "agent/osd/OsdWindow.h"
#include "agent/player/PlayerThread.h"
#include "agent/shell/AgentExit.h"
#include "agent/shell/AgentHotkeys.h"
#include "agent/shell/FirstStart.h"
#include "agent/shell/PlayerLink.h"
#include "agent/shell/TrayIcon.h"
#include "agent/shell/UpdateNotices.h"
#include "common/HotkeyTable.h"
#include "common/Settings.h"

namespace plk {

class Agent {
 public:
  Agent() = default;
  Agent(const Agent&) = delete;
  Agent& operator=(const Agent&) = delete;

  // Start-up, the message loop and shutdown, in their fixed order (AgentMain.cpp); the exit code.
  int Run(HINSTANCE instance);
  // The main window's messages (MainWindow.cpp).
  LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  // --- MainWindow.cpp ---
  // Messages can arrive before start-up has made the bridge and the display.
  bool Started() const;
  // What a command works with, on the main thread.
  CommandContext Commands(HWND hwnd);
  // The tray's icon, tooltip and the Connect item's state as the player last published it, and
  // the line in the log that says so.
  void ShowConnectionState();
  void OnPlayerThread(PlayerThread::Job job);
  void RunCommand(HWND hwnd, int id);
  void RunFromMenu(CommandId id);
  void OnCommand(WORD id);
  void OnTimer(HWND hwnd, UINT_PTR id);
  void OnTrayIcon(LPARAM event);
  void OnDisplayChange();
  void CloseAgent();
  void OnTaskbarCreated();

  // --- SettingsDistribution.cpp: how a loaded or reloaded config.xml reaches every part ---
  // Copies the master settings into the bridge (through the player thread), into the output
  // display and into the input prompt, and follows the setting Player.
  void DistributeSettings();
  // Loads config.xml again into the master settings and a fresh hotkey table, and swaps the
  // registered hotkeys for that table unless the settings tool holds them released. Returns true
  // after DistributeSettings; false when another program holds the file, with everything as it
  // was and the reload retried later.
  bool ReloadSettingsAndHotkeys();
  // The reload 500 ms after the settings tool's last save.
  void ReloadSettings();
  // WM_TESTSETTINGS: reload now and show a test text.
  void TestSettings();
  // What the prompt, rating and tag commands reach in the agent.
  PromptCommandContext PromptCommands();
  // Shows the tray icon (connected tooltip first), owned by the agent's main window.
  void AddTrayIcon();
  // iTunes' window takes the title of the templates now in effect.
  void RetitlePlayer();
  // The player followed may have changed (PlayerLink): the tray's track line follows.
  void FollowPlayerSetting();

  // --- RequestExit.cpp ---
  // Exit, asking first whether to quit iTunes when the settings say so.
  void RequestExit();
  // --- BoundedExit.cpp ---
  // Puts back iTunes' title (where its window answers), deletes the cover file, removes the tray
  // icon and releases the hotkeys; no call into iTunes' automation. Safe to call more than once.
  void PutBackOutsideChanges();
  // PutBackOutsideChanges, then ends the process with exit code 0 if it is still running
  // kExitDeadlineMs later. Safe to call more than once: the first call sets the time.
  void BeginExit();
  // --- ConfigFailureCleanup.cpp ---
  // Puts back iTunes' title, lets go of iTunes, deletes the cover file, removes the tray icon and
  // the main window: run when a broken config.xml is about to end the agent.
  void PutBackBeforeConfigFailure();

  // --- FirstStart.cpp ---
  // At the first start, when Windows holds some of the hotkeys for its own shortcuts: asks once,
  // in a task dialog, whether to take them over while the agent runs, and saves the answer as
  // TakeOverShortcuts. Not after a silent installation, nor without a desktop to ask on: the
  // shortcuts then stay Windows'. Later starts never ask; the Hotkeys page changes the setting.
  void AskAboutWindowsShortcuts(const FirstStart& start);
  // The first start's balloon (or, without the tray icon, display): where the settings are and
  // the main hotkeys in effect.
  void ShowWelcome(const HotkeyTable& hotkeys);

  // --- TrayTrack.cpp ---
  // The tray tooltip's playing track and sleep-timer minutes, as they are now.
  void ShowTrackInTray();
  // The sleep timer was armed or stopped: the tooltip shows its minutes and counts them down.
  void FollowSleepTimerInTray();
  // IDT_TRAYMINUTE: one sleep-timer minute has passed.
  void OnTrayMinute();

  HINSTANCE instance_ = nullptr;  // for icons and the tray menu
  HWND mainWindow_ = nullptr;     // class and title "Plektra", hidden top-level
  Settings settings_{};           // the master copy; every other object gets a copy of it
  TrayIcon tray_;
  std::unique_ptr<OsdWindow> osd_;       // the output display
  std::unique_ptr<InputPrompt> prompt_;  // the input prompt
  AgentHotkeys hotkeys_{mainWindow_, settings_, tray_, osd_};
  PlayerLink player_;
  SleepTimerState sleep_;
  AgentExit exit_;
  UpdateNotices updates_;
};

// The main window's timer of the tooltip's countdown: each sleep-timer minute while it runs.
constexpr UINT_PTR IDT_TRAYMINUTE = 1425;

}  // namespace plk
