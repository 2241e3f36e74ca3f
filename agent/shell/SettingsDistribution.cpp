// How a loaded or reloaded config.xml reaches every object of the agent.
#include "agent/commands/HotkeyRegistration.h"
#include "agent/shell/Agent.h"
#include "agent/shell/PlayerFollowing.h"
#include "common/ConfigFile.h"
#include "common/DiagnosticsLog.h"
#include "common/HotkeyTable.h"

namespace plk {

namespace {

// How soon a config.xml held by another program is read again.
constexpr UINT kBusyConfigRetryMs = 2000;

}  // namespace

void DistributeSettings() {
  Agent& agent = TheAgent();
  agent.bridge->UseSettings(agent.settings);
  agent.osd->SetSettings(agent.settings);
  if (agent.prompt) agent.prompt->SetSettings(agent.settings);
  FollowPlayerSetting();
}

PromptCommandContext PromptCommands() {
  Agent& agent = TheAgent();
  PromptCommandContext c;
  c.mainWindow = agent.mainWindow;
  c.bridge = agent.bridge.get();
  c.osd = agent.osd.get();
  c.sleepCountdown = &agent.sleepCountdown;
  c.prompt = agent.prompt.get();
  c.settings = &agent.settings;
  c.showConnectionState = [] {
    Agent& a = TheAgent();
    a.tray.ShowConnectionState(a.bridge->IsConnected(), a.settings.ShowInTray);
    ShowTrackInTray();
  };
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
    Log("settings", L"reloaded; the hotkeys stay released while the settings tool is open");
  else
    RegisterAgentHotkeys(hotkeys);
  DistributeSettings();
  return true;
}

void RetryReloadLater() {
  // A backup or sync tool holds config.xml only for a while: the settings in use stay, and the
  // file is read again until it can be.
  SetTimer(TheAgent().mainWindow, IDT_RELOAD, kBusyConfigRetryMs, nullptr);
}

void AddTrayIcon() {
  Agent& agent = TheAgent();
  agent.tray.Add(agent.mainWindow, LoadTrayIcon(true));
}

void ReloadSettings() {
  Agent& agent = TheAgent();
  if (!ReloadSettingsAndHotkeys()) return;
  if (agent.settings.ShowInTray) {
    if (!agent.tray.present()) {
      AddTrayIcon();
      agent.tray.ShowConnectionState(agent.bridge->IsConnected(), agent.settings.ShowInTray);
    }
  } else {
    agent.tray.Remove();
  }
  agent.osd->ForgetLastText();
  agent.bridge->SetiTunesTitle(false);
  Log("settings", L"reload done");
}

void TestSettings() {
  Agent& agent = TheAgent();
  if (!ReloadSettingsAndHotkeys()) return;
  agent.tray.Remove();
  if (agent.settings.ShowInTray) {
    AddTrayIcon();
    agent.tray.ShowConnectionState(agent.bridge->IsConnected(), agent.settings.ShowInTray);
  }
  agent.bridge->SetiTunesTitle(false);
  agent.osd->ForgetLastText();
  agent.osd->Show(L"Plektra\nSettings Test", false);
}

}  // namespace plk
