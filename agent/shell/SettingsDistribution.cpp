// How a loaded or reloaded config.xml reaches every object of the agent.
#include "agent/commands/HotkeyRegistration.h"
#include "agent/player/CITunesCOM.h"
#include "agent/shell/Agent.h"
#include "agent/shell/SettingsDistribution.h"
#include "common/ConfigFile.h"
#include "common/DiagnosticsLog.h"
#include "common/HotkeyTable.h"
#include "common/win/WindowTimer.h"

namespace plk {

namespace {

// How soon a config.xml held by another program is read again.
constexpr UINT kBusyConfigRetryMs = 2000;

}  // namespace

// iTunes' window takes the title of the templates now in effect.
void Agent::RetitlePlayer() {
  if (player_.thread()) player_.thread()->Post([](CITunesCOM& bridge) { bridge.SetiTunesTitle(false); });
}

void Agent::DistributeSettings() {
  if (player_.thread() && !player_.thread()->Post([settings = settings_](CITunesCOM& bridge) { bridge.UseSettings(settings); }))
    LogEvent(LogLevel::Warning, "settings", "settings-not-sent-to-player", L"the bridge keeps its settings: too much waits for iTunes");
  osd_->SetSettings(settings_);
  if (prompt_) prompt_->SetSettings(settings_);
  FollowPlayerSetting();
}

void Agent::FollowPlayerSetting() {
  if (player_.FollowSetting(settings_, mainWindow_)) ShowTrackInTray();
}

PromptCommandContext Agent::PromptCommands() {
  PromptCommandContext c;
  c.mainWindow = mainWindow_;
  c.player = player_.thread();
  c.osd = osd_.get();
  c.sleepCountdown = &sleep_.countdown();
  c.prompt = prompt_.get();
  c.settings = &settings_;
  c.sleepTimerChanged = [this] { FollowSleepTimerInTray(); };
  c.sleepMinuteMs = sleep_.minuteMs();
  c.requestShutdown = sleep_.requestShutdown();
  return c;
}

bool Agent::ReloadSettingsAndHotkeys() {
  HotkeyTable hotkeys{};
  Settings settings = settings_;
  if (!LoadConfigUnlessBusy(&hotkeys, &settings)) {
    RetryReloadLater(mainWindow_);
    return false;
  }
  hotkeys_.Unregister();
  settings_ = settings;
  if (hotkeys_.HeldForSettingsTool())
    LogEvent(LogLevel::Info, "settings", "settings-reloaded-hotkeys-released", L"reloaded; the hotkeys stay released while the settings tool is open");
  else
    hotkeys_.Register(hotkeys);
  DistributeSettings();
  return true;
}

void RetryReloadLater(HWND mainWindow) {
  // A backup or sync tool holds config.xml only for a while: the settings in use stay, and the
  // file is read again until it can be.
  StartTimer(mainWindow, IDT_RELOAD, kBusyConfigRetryMs, "config", "reload-timer-not-set");
}

void Agent::AddTrayIcon() {
  // Until the player thread has told otherwise, the agent is not connected.
  tray_.Add(mainWindow_, player_.view().connected);
}

void Agent::ReloadSettings() {
  if (!ReloadSettingsAndHotkeys()) return;
  if (settings_.ShowInTray) {
    if (!tray_.present()) {
      AddTrayIcon();
      tray_.ShowConnectionState(player_.view().connected, settings_.ShowInTray);
    }
  } else {
    tray_.Remove();
  }
  osd_->ForgetLastText();
  RetitlePlayer();
  LogEvent(LogLevel::Info, "settings", "reload-done", L"reload done");
}

void Agent::TestSettings() {
  if (!ReloadSettingsAndHotkeys()) return;
  tray_.Remove();
  if (settings_.ShowInTray) {
    AddTrayIcon();
    tray_.ShowConnectionState(player_.view().connected, settings_.ShowInTray);
  }
  RetitlePlayer();
  osd_->ForgetLastText();
  osd_->Show(L"Plektra\nSettings Test", false);
}

}  // namespace plk
