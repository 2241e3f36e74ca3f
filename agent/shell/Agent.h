#pragma once
// The agent's process-wide objects. They live on the main thread from start-up to shutdown; the
// main window procedure reaches them here.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "agent/commands/PromptCommands.h"
#include "agent/commands/ShortcutHook.h"
#include "agent/commands/SleepCountdown.h"
#include "agent/osd/InputPrompt.h"
#include "agent/osd/OsdWindow.h"
#include "agent/player/PlayerThread.h"
#include "agent/shell/TrayIcon.h"
#include "common/HotkeyTable.h"
#include "common/RefusedHotkeys.h"
#include "common/Settings.h"

namespace plk {

struct Agent {
  HINSTANCE instance = nullptr;          // for icons and the tray menu
  HWND mainWindow = nullptr;             // class and title "Plektra", hidden top-level
  Settings settings{};                   // the master copy; every other object gets a copy of it
  // The player thread, which owns the bridge to iTunes; the main thread never calls iTunes.
  std::unique_ptr<PlayerThread> player;
  PlayerView view;                       // the player as last published (WM_PLAYERCHANGED)
  bool startupConnectTold = false;       // the first connection's outcome has come back
  // The prompt is up for a command of the main thread (the sleep timer): the player thread holds
  // a new track's display until it is answered.
  std::atomic<bool> promptUpOnMain{false};
  std::unique_ptr<OsdWindow> osd;        // the output display
  std::unique_ptr<InputPrompt> prompt;   // the input prompt
  bool navReady = false;                 // track-navigation guard of the commands
  SleepCountdown sleepCountdown;         // the sleep timer's, while it runs
  unsigned long long notConnectedShownAt = 0;  // when "iTunes Not Connected" was last shown
  unsigned long long notRespondingShownAt = 0;  // when "iTunes Not Responding" was last shown
  bool updateBalloonShown = false;       // a balloon click opens the website once this is set
  bool exiting = false;                  // the exit has begun (BeginExit): its deadline runs
  // The settings tool is open and has the hotkeys released: a reload or a test registers none,
  // so every combination still reaches its capture box, until the tool gives them back.
  bool hotkeysSuspended = false;
  bool quitBoxUp = false;                // "Quit iTunes?" is being asked (SingleBox.h)
  bool updateBoxUp = false;              // the update-available box is up
  TrayIcon tray;
  // The hotkeys the system refused at the last registration pass, and those last told to the user.
  std::vector<RefusedHotkey> refusedHotkeys;
  std::vector<RefusedHotkey> reportedRefusals;
  // Takes over the refused combinations Windows itself holds, while the setting allows it.
  ShortcutHook shortcutHook;
  // Test seams of the sleep timer, from the environment at start-up: a shorter minute, and a
  // shutdown request that only logs (see AgentMain).
  UINT sleepMinuteMs = 60000;
  std::function<bool()> requestShutdown;
};

// What the prompt, rating and tag commands reach in the agent.
PromptCommandContext PromptCommands();

// The one agent of this process.
Agent& TheAgent();

// Copies the master settings into the bridge (through the player thread), into the output
// display and into the input prompt.
void DistributeSettings();

// Loads config.xml again into the master settings and a fresh hotkey table, and swaps the
// registered hotkeys for that table unless the settings tool holds them released. Returns true
// after DistributeSettings; false when another program holds the file, with everything as it was
// and the reload retried later.
bool ReloadSettingsAndHotkeys();

// The main window's timer of a reload: 500 ms after the settings tool's last save, or again
// while another program holds config.xml.
constexpr UINT_PTR IDT_RELOAD = 1423;

// Reads config.xml again (ReloadSettings) a little later.
void RetryReloadLater();

// The reload 500 ms after the settings tool's last save.
void ReloadSettings();

// WM_TESTSETTINGS: reload now and show a test text.
void TestSettings();

// Exit, asking first whether to quit iTunes when the settings say so.
void RequestExit();

// Registers the table's hotkeys on the main window, takes over those Windows holds (when the
// setting TakeOverShortcuts is on), keeps the refused ones in the file the settings tool reads,
// and tells the user about those still refused once the tray icon or the display exists.
void RegisterAgentHotkeys(const HotkeyTable& hotkeys);
// Unregisters every hotkey and removes the keyboard hook.
void UnregisterAgentHotkeys();
// Tells the user which hotkeys the system refused (a tray balloon, else the display), unless the
// same ones were told last time.
void ReportRefusedHotkeys();
// Puts back iTunes' title, lets go of iTunes, deletes the cover file, removes the tray icon and
// the main window: run when a broken config.xml is about to end the agent.
void PutBackBeforeConfigFailure();

// Shows the tray icon (connected tooltip first), owned by the agent's main window.
void AddTrayIcon();

// The tray's icon, tooltip and the Connect item's state as the player last published it, and
// the line in the log that says so.
void ShowConnectionState();

// Before config.xml is first read: whether this is the first start after an installation (the
// file is missing, or the installer marked it new). Asked once: the mark is taken away.
bool TakeFirstStart();
// The first start's balloon (or, without the tray icon, display): where the settings are and
// the main hotkeys in effect.
void ShowWelcome(const HotkeyTable& hotkeys);

// The tray tooltip's playing track and sleep-timer minutes, as they are now.
void ShowTrackInTray();
// The sleep timer was armed or stopped: the tooltip shows its minutes and counts them down.
void FollowSleepTimerInTray();
// The main window's timer of the tooltip's countdown: each sleep-timer minute while it runs.
constexpr UINT_PTR IDT_TRAYMINUTE = 1425;
// IDT_TRAYMINUTE: one sleep-timer minute has passed.
void OnTrayMinute();

}  // namespace plk
