// How a loaded or reloaded config.xml reaches every object of the agent.
#include "agent/commands/HotkeyRegistration.h"
#include "agent/player/CITunesCOM.h"
#include "agent/shell/Agent.h"
#include "agent/shell/PlayerFollowing.h"
#include "common/ConfigFile.h"
#include "common/DiagnosticsLog.h"
#include "common/HotkeyTable.h"
#include "common/win/WindowTimer.h"

namespace plk {

namespace {

// How soon a config.xml held by another program is read again.
constexpr UINT kBusyConfigRetryMs = 2000;

// iTunes' window takes the title of the templates now in effect.
void RetitlePlayer() {
  if (TheAgent().player) TheAgent().player->Post([](CITunesCOM& bridge) { bridge.SetiTunesTitle(false); });
}

}  // namespace

void DistributeSettings() {
  Agent& agent = TheAgent();
  if (agent.player && !agent.player->Post([settings = agent.settings](CITunesCOM& bridge) { bridge.UseSettings(settings); }))
    LogEvent(LogLevel::Warning, "settings", "settings-not-sent-to-player", L"the bridge keeps its settings: too much waits for iTunes");
  agent.osd->SetSettings(agent.settings);
  if (agent.prompt) agent.prompt->SetSettings(agent.settings);
  FollowPlayerSetting();
}

PromptCommandContext PromptCommands() {
  Agent& agent = TheAgent();
  PromptCommandContext c;
  c.mainWindow = agent.mainWindow;
  c.player = agent.player.get();
  c.osd = agent.osd.get();
  c.sleepCountdown = &agent.sleepCountdown;
  c.prompt = agent.prompt.get();
  c.settings = &agent.settings;
  c.showConnectionState = ShowConnectionState;
  c.sleepTimerChanged = FollowSleepTimerInTray;
  c.sleepMinuteMs = agent.sleepMinuteMs;
  c.requestShutdown = agent.requestShutdown;
  return c;
}

bool ReloadSettingsAndHotkeys() {
  Agent& agent = TheAgent();
  HotkeyTable hotkeys{};
  Settings settings = agent.settings;
  if (!LoadConfigUnlessBusy(&hotkeys, &settings)) {
    RetryReloadLater();
    return false;
  }
  UnregisterAgentHotkeys();
  agent.settings = settings;
  if (HotkeysHeldForSettingsTool())
    LogEvent(LogLevel::Info, "settings", "settings-reloaded-hotkeys-released", L"reloaded; the hotkeys stay released while the settings tool is open");
  else
    RegisterAgentHotkeys(hotkeys);
  DistributeSettings();
  return true;
}

void RetryReloadLater() {
  // A backup or sync tool holds config.xml only for a while: the settings in use stay, and the
  // file is read again until it can be.
  StartTimer(TheAgent().mainWindow, IDT_RELOAD, kBusyConfigRetryMs, "config", "reload-timer-not-set");
}

void AddTrayIcon() {
  Agent& agent = TheAgent();
  // Until the player thread has told otherwise, the agent is not connected.
  agent.tray.Add(agent.mainWindow, agent.view.connected);
}

void ReloadSettings() {
  Agent& agent = TheAgent();
  if (!ReloadSettingsAndHotkeys()) return;
  if (agent.settings.ShowInTray) {
    if (!agent.tray.present()) {
      AddTrayIcon();
      agent.tray.ShowConnectionState(agent.view.connected, agent.settings.ShowInTray);
    }
  } else {
    agent.tray.Remove();
  }
  agent.osd->ForgetLastText();
  RetitlePlayer();
  LogEvent(LogLevel::Info, "settings", "reload-done", L"reload done");
}

void TestSettings() {
  Agent& agent = TheAgent();
  if (!ReloadSettingsAndHotkeys()) return;
  agent.tray.Remove();
  if (agent.settings.ShowInTray) {
    AddTrayIcon();
    agent.tray.ShowConnectionState(agent.view.connected, agent.settings.ShowInTray);
  }
  RetitlePlayer();
  agent.osd->ForgetLastText();
  agent.osd->Show(L"Plektra\nSettings Test", false);
}

}  // namespace plk
