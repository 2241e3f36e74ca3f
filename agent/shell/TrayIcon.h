#pragma once
// The agent's notification-area icon: connection state in icon and tooltip, the update check's
// balloons, and the pop-up menu of a right click. Mouse messages reach the owner window as
// WM_TRAYICON (icon id 0).
#include <windows.h>
// (shellapi.h needs windows.h first)
#include <shellapi.h>

#include <string>

#include "common/win/UserHandles.h"

namespace plk {

class TrayIcon {
 public:
  TrayIcon();
  ~TrayIcon();  // takes the icon away if it is still shown
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Shows the icon and tooltip of the state, unless already shown. Counts as shown whether or
  // not the shell accepted it.
  void Add(HWND owner, bool connected);
  void Remove();
  // Tooltip and icon for the state; nothing at all while `showInTray` is off.
  void ShowConnectionState(bool connected, bool showInTray);
  // What the tooltip tells beside the state: the playing track's line (shown while connected)
  // and the sleep timer's minutes left (below 1: not running). The tooltip follows at once.
  // With `followedApp`, the tooltip says the track is that app's, from the media session.
  void ShowDetail(const std::wstring& trackLine, int32_t sleepMinutesLeft, const std::wstring& followedApp = L"");
  // What a balloon is about. Those that can wait ask Windows to respect the user's quiet time
  // (NIIF_RESPECT_QUIET_TIME: in the first hour after a user's first log-on, or after an upgrade
  // of Windows, it drops them without keeping them for later); the answer to a check the user
  // asked for does not, as it answers the click.
  enum class Balloon {
    UpdateFound,     // the automatic update check found a newer version
    UpdateAnswer,    // the answer to "Check for updates"
    RefusedHotkeys,  // hotkeys another program holds
    Welcome,         // the first start after an installation
  };
  // A balloon with its title; only while the icon is shown.
  void ShowBalloon(Balloon kind, const wchar_t* text, const wchar_t* title);
  // The shell has restarted ("TaskbarCreated") and forgotten the icon: adds it again as it was.
  void AddAgain();

  bool present() const { return present_; }
  // What was last handed to the shell.
  const NOTIFYICONDATAW& record() const { return record_; }

 private:
  void Modify(UINT flags);
  // Sets the tooltip for the state and the detail, when it differs from the one shown.
  void ShowTooltip();

  NOTIFYICONDATAW record_;
  bool present_ = false;
  bool connected_ = true;  // the state the tooltip shows, as Add or ShowConnectionState set it
  std::wstring trackLine_;
  std::wstring followedApp_;
  int32_t sleepMinutesLeft_ = 0;
};

// Icon 102 (connected) or 110 (disconnected) of the agent's own resources, at the tray's size.
// Shared by the system: never destroyed.
HICON LoadTrayIcon(bool connected);

// Menu 106 with its Connect item reading "&Disconnect" while connected, else "&Connect".
UniqueMenu LoadTrayMenu(HINSTANCE instance, bool connected);

// Pops the tray menu up at the cursor, owned by the main window; the choice arrives there as
// WM_COMMAND.
void ShowTrayMenu(HWND mainWindow, HINSTANCE instance, bool connected);

}  // namespace plk
