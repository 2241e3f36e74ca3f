#include "agent/shell/TrayIcon.h"

#include "agent/shell/TrayTooltip.h"
#include "agent/shell/res/Resource.h"
#include "common/ControlMessages.h"
#include "common/DiagnosticsLog.h"
#include "common/FixedText.h"
#include "common/win/SystemError.h"

namespace plk {
namespace {

// The shell takes the record in its Windows XP layout: balloon fields and item GUID, no balloon
// icon handle.
constexpr DWORD kRecordSize = NOTIFYICONDATAW_V3_SIZE;
static_assert(kRecordSize == 952, "the tray icon record has the XP layout");

static_assert(sizeof(NOTIFYICONDATAW::szTip) / sizeof(wchar_t) == kTrayTooltipCapacity, "the tooltip's limit");
constexpr UINT kBalloonTimeoutMs = 30000;

}  // namespace

TrayIcon::TrayIcon() : record_{} {}

TrayIcon::~TrayIcon() {
  if (present_) Shell_NotifyIconW(NIM_DELETE, &record_);  // refused only for an icon the shell lost already
}

void TrayIcon::Add(HWND owner, bool connected) {
  if (present_) return;
  record_ = NOTIFYICONDATAW{};
  record_.cbSize = kRecordSize;
  record_.hWnd = owner;
  record_.uID = 0;
  record_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  record_.uCallbackMessage = WM_TRAYICON;
  record_.hIcon = LoadTrayIcon(connected);
  connected_ = connected;
  CopyToField(TrayTooltipText(connected_, trackLine_, sleepMinutesLeft_), record_.szTip);
  if (!Shell_NotifyIconW(NIM_ADD, &record_))
    SystemError::Last().Log(LogLevel::Warning, "tray", "tray-icon-not-added", L"Shell_NotifyIconW(NIM_ADD)");
  present_ = true;
  LogEvent(LogLevel::Info, "tray", "tray-icon-added", record_.szTip);
}

void TrayIcon::Remove() {
  if (present_) Shell_NotifyIconW(NIM_DELETE, &record_);  // refused only for an icon the shell lost already
  present_ = false;
}

void TrayIcon::ShowConnectionState(bool connected, bool showInTray) {
  if (!showInTray) return;
  if (present_) {
    connected_ = connected;
    ShowTooltip();
  }
  HICON icon = LoadTrayIcon(connected);
  if (present_) {
    record_.hIcon = icon;
    Modify(NIF_ICON);
  }
}

void TrayIcon::ShowDetail(const std::wstring& trackLine, int32_t sleepMinutesLeft, const std::wstring& followedApp) {
  trackLine_ = trackLine;
  followedApp_ = followedApp;
  sleepMinutesLeft_ = sleepMinutesLeft;
  if (present_) ShowTooltip();
}

void TrayIcon::ShowTooltip() {
  const std::wstring tip = followedApp_.empty() ? TrayTooltipText(connected_, trackLine_, sleepMinutesLeft_)
                                                : SessionTooltipText(followedApp_, trackLine_, sleepMinutesLeft_);
  CopyToField(tip, record_.szTip);
  Modify(NIF_TIP);
  // The tooltip can't be read back from the shell: the log says what it shows.
  LogEvent(LogLevel::Info, "tray", "tray-tooltip-set", record_.szTip);
}

void TrayIcon::ShowBalloon(Balloon kind, const wchar_t* text, const wchar_t* title) {
  if (!present_) return;
  CopyToField(text ? text : L"", record_.szInfo);
  CopyToField(title ? title : L"", record_.szInfoTitle);
  record_.uTimeout = kBalloonTimeoutMs;
  record_.dwInfoFlags = NIIF_INFO;
  if (kind != Balloon::UpdateAnswer) record_.dwInfoFlags |= NIIF_RESPECT_QUIET_TIME;
  Modify(NIF_INFO);
}

void TrayIcon::AddAgain() {
  if (!present_) return;
  record_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  if (!Shell_NotifyIconW(NIM_ADD, &record_))
    SystemError::Last().Log(LogLevel::Warning, "tray", "tray-icon-not-added", L"Shell_NotifyIconW(NIM_ADD) again");
}

void TrayIcon::Modify(UINT flags) {
  record_.uFlags = flags;
  if (!Shell_NotifyIconW(NIM_MODIFY, &record_))
    SystemError::Last().Log(LogLevel::Warning, "tray", "tray-icon-not-changed",
                            FormatText(L"Shell_NotifyIconW(NIM_MODIFY), flags 0x%x", flags));
}

HICON LoadTrayIcon(bool connected) {
  const int id = connected ? IDI_CONNECTED : IDI_DISCONNECTED;
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                       LR_SHARED));
}

UniqueMenu LoadTrayMenu(HINSTANCE instance, bool connected) {
  UniqueMenu menu(LoadMenuW(instance, MAKEINTRESOURCEW(IDR_TRAYMENU)));
  if (HMENU popup = menu ? GetSubMenu(menu.get(), 0) : nullptr) {
    // Our own menu's item: refused only without memory, when the item keeps its first words.
    ModifyMenuW(popup, IDM_CONNECT, MF_BYCOMMAND | MF_STRING, IDM_CONNECT,
                connected ? L"&Disconnect" : L"&Connect");
  }
  return menu;
}

void ShowTrayMenu(HWND mainWindow, HINSTANCE instance, bool connected) {
  POINT cursor{};
  GetCursorPos(&cursor);  // refused only off the input desktop, where nobody clicked the icon
  UniqueMenu menu = LoadTrayMenu(instance, connected);
  HMENU popup = menu ? GetSubMenu(menu.get(), 0) : nullptr;
  if (popup == nullptr) return;
  // Without the foreground the menu would not close when the user clicks elsewhere.
  // Refused, the menu only stays open until a choice or Escape.
  SetForegroundWindow(mainWindow);
  if (!TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, cursor.x, cursor.y, 0, mainWindow,
                      nullptr))
    SystemError::Last().Log(LogLevel::Warning, "tray", "tray-menu-not-shown", L"TrackPopupMenu");
  (void)PostMessageW(mainWindow, WM_NULL, 0, 0);  // a nudge that closes the menu cleanly; a lost one costs nothing
  // Destroying the loaded menu destroys its pop-up with it.
}

}  // namespace plk
