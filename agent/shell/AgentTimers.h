#pragma once
// The timers of the agent's main window.

namespace plk {

constexpr unsigned IDT_NAVREADY = 2;     // reopens track navigation after CommandInterval
constexpr unsigned IDT_UPDATECHECK = 3;  // the automatic update check, 5 s after start-up
constexpr unsigned IDT_RELOAD = 1423;    // 500 ms after the settings tool's last save
constexpr unsigned IDT_TRAYMINUTE = 1425;  // each sleep-timer minute while it runs: the tooltip counts down

// How soon a config.xml held by another program is read again.
constexpr unsigned kBusyConfigRetryMs = 2000;

}  // namespace plk
