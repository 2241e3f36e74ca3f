#pragma once
// The agent's private window messages, shared by the agent and the settings tool. Senders find
// the agent's hidden main window by its title "Plektra".

namespace plk {

constexpr unsigned kWmApp = 0x8000;  // WM_APP

constexpr unsigned WM_TRAYICON = kWmApp + 1;        // notification-area callback
constexpr unsigned WM_ITUNESQUITTING = kWmApp + 3;  // posted by the event sink when iTunes quits
constexpr unsigned WM_SECONDINSTANCE = kWmApp + 4;  // a second agent asks the first to connect
constexpr unsigned WM_RELOADSETTINGS = kWmApp + 5;  // config.xml was saved: reload after 500 ms
constexpr unsigned WM_TESTSETTINGS = kWmApp + 6;    // reload now and show a test text
// Sent: 1 suspends, anything else resumes. lParam: the settings tool's process id (0 from a tool
// that names none); a suspension is taken only from a running settings tool and lasts only while
// it runs.
constexpr unsigned WM_SUSPENDHOTKEYS = kWmApp + 7;
constexpr unsigned WM_ITUNESLOST = kWmApp + 8;      // posted by the bridge: iTunes' process is gone
// Posted by the installer and uninstaller: end now, without a question, and leave iTunes running.
// The agent shuts down as always (iTunes' title back, cover deleted, tray icon gone, its log's
// exit line). Like the others it reaches only the agent of the sender's own desktop.
constexpr unsigned WM_ENDNOW = kWmApp + 9;
// Posted by the agent to itself: the settings tool that has its hotkeys released has ended.
constexpr unsigned WM_SETTINGSTOOLENDED = kWmApp + 10;

constexpr wchar_t kAgentWindowName[] = L"Plektra";  // class and title of the agent's main window

}  // namespace plk
