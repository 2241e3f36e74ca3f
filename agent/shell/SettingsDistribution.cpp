// How a loaded or reloaded config.xml reaches every object of the agent.
#include "agent/commands/HotkeyRegistration.h"
#include "agent/shell/Agent.h"
#include "common/ConfigFile.h"
#include "common/HotkeyTable.h"

namespace plk {

void DistributeSettings() {
  Agent& agent = TheAgent();
  agent.bridge->settingsCopy = agent.settings;
  agent.bridge->osd = agent.osd.get();
  agent.osd->SetSettings(agent.settings);
  if (agent.prompt) agent.prompt->SetSettings(agent.settings);
}

PromptCommandContext PromptCommands() {
  Agent& agent = TheAgent();
  PromptCommandContext c;
  c.mainWindow = agent.mainWindow;
  c.bridge = agent.bridge.get();
  c.osd = agent.osd.get();
  c.prompt = agent.prompt.get();
  c.settings = &agent.settings;
  c.showConnectionState = [] {
    Agent& a = TheAgent();
    a.tray.ShowConnectionState(a.bridge->IsConnected(), a.settings.ShowInTray);
  };
  c.sleepMinuteMs = agent.sleepMinuteMs;
  c.requestShutdown = agent.requestShutdown;
  return c;
}

void ReloadSettingsAndHotkeys() {
  Agent& agent = TheAgent();
  UnregisterAgentHotkeys();
  HotkeyTable hotkeys{};
  LoadConfig(&hotkeys, &agent.settings);
  RegisterAgentHotkeys(hotkeys);
  DistributeSettings();
}

void AddTrayIcon() {
  Agent& agent = TheAgent();
  agent.tray.Add(agent.mainWindow, LoadTrayIcon(true));
}

void ReloadSettings() {
  Agent& agent = TheAgent();
  ReloadSettingsAndHotkeys();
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
}

void TestSettings() {
  Agent& agent = TheAgent();
  ReloadSettingsAndHotkeys();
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
