// The tray icon against the real notification area, and the tray menu from the agent's resources.
#include "agent/shell/TrayIcon.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "agent/shell/UpdateCheck.h"
#include "agent/shell/res/Resource.h"
#include "common/ControlMessages.h"
#include "common/DiagnosticsLog.h"
#include "common/win/MessageOnlyWindow.h"
#include "tests/common/ConfigFixture.h"

namespace plk {
namespace {

// The shell accepts an empty modification only for an icon it shows.
bool ShellShowsIcon(HWND owner) {
  NOTIFYICONDATAW record{};
  record.cbSize = NOTIFYICONDATAW_V3_SIZE;
  record.hWnd = owner;
  record.uID = 0;
  return Shell_NotifyIconW(NIM_MODIFY, &record) != FALSE;
}

class TrayIconTest : public ::testing::Test {
 protected:
  MessageOnlyWindow owner_;
  TrayIcon tray_;
};

TEST_F(TrayIconTest, AddShowsTheStateItIsGivenUntilRemoved) {
  struct Case {
    bool connected;
    const wchar_t* tip;
  };
  for (const Case c : {Case{false, L"Plektra\nNot Connected"}, Case{true, L"Plektra\nConnected"}}) {
    TrayIcon tray;
    tray.Add(owner_.get(), c.connected);
    EXPECT_TRUE(tray.present());
    EXPECT_TRUE(ShellShowsIcon(owner_.get()));
    const NOTIFYICONDATAW& record = tray.record();
    EXPECT_EQ(952u, record.cbSize);
    EXPECT_EQ(0u, record.uID);
    EXPECT_EQ(WM_TRAYICON, record.uCallbackMessage);
    EXPECT_EQ(static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP), record.uFlags);
    EXPECT_STREQ(c.tip, record.szTip);
    EXPECT_EQ(LoadTrayIcon(c.connected), record.hIcon);

    tray.Remove();
    EXPECT_FALSE(tray.present());
    EXPECT_FALSE(ShellShowsIcon(owner_.get()));
  }
}

// The shell refusing the icon (here: the window already shows one of the same id) is no longer
// silent: the log says so by name, with the system's code.
TEST_F(TrayIconTest, AnIconTheShellRefusesIsLogged) {
  test::ScratchFolder dir;
  const std::wstring path = dir.File(L"agent.log");
  OpenDiagnosticsLog(path);
  tray_.Add(owner_.get(), true);
  ASSERT_TRUE(ShellShowsIcon(owner_.get()));
  TrayIcon second;
  second.Add(owner_.get(), true);
  CloseDiagnosticsLog();
  const std::string text = test::ReadBytes(path);
  EXPECT_NE(text.find(" tray: tray-icon-not-added [warning] Shell_NotifyIconW(NIM_ADD); error "), std::string::npos)
      << text;
}

TEST_F(TrayIconTest, DestructorTakesAShownIconAway) {
  MessageOnlyWindow owner;
  {
    TrayIcon tray;
    tray.Add(owner.get(), true);
    ASSERT_TRUE(ShellShowsIcon(owner.get()));
  }
  EXPECT_FALSE(ShellShowsIcon(owner.get()));
}

TEST_F(TrayIconTest, ConnectionStateSetsTooltipAndIcon) {
  ASSERT_NE(nullptr, LoadTrayIcon(true));
  ASSERT_NE(nullptr, LoadTrayIcon(false));
  ASSERT_NE(LoadTrayIcon(true), LoadTrayIcon(false));
  tray_.Add(owner_.get(), true);

  tray_.ShowConnectionState(false, true);
  EXPECT_STREQ(L"Plektra\nNot Connected", tray_.record().szTip);
  EXPECT_EQ(LoadTrayIcon(false), tray_.record().hIcon);
  EXPECT_TRUE(ShellShowsIcon(owner_.get()));

  tray_.ShowConnectionState(true, true);
  EXPECT_STREQ(L"Plektra\nConnected", tray_.record().szTip);
  EXPECT_EQ(LoadTrayIcon(true), tray_.record().hIcon);

  // With ShowInTray off nothing changes, although the icon is shown.
  tray_.ShowConnectionState(false, false);
  EXPECT_STREQ(L"Plektra\nConnected", tray_.record().szTip);
  EXPECT_EQ(LoadTrayIcon(true), tray_.record().hIcon);
}

TEST_F(TrayIconTest, TooltipCarriesTheTrackWhileConnectedAndTheSleepMinutes) {
  // Told before the icon is shown: remembered for it.
  tray_.ShowDetail(L"Harbour Lights - Marta Vell", 0);
  tray_.Add(owner_.get(), true);
  tray_.ShowConnectionState(true, true);
  EXPECT_STREQ(L"Plektra\nConnected\nHarbour Lights - Marta Vell", tray_.record().szTip);

  tray_.ShowDetail(L"Night Ferry - Marta Vell", 25);
  EXPECT_STREQ(L"Plektra\nConnected\nNight Ferry - Marta Vell\nSleep timer: 25 minutes left", tray_.record().szTip);

  tray_.ShowConnectionState(false, true);
  EXPECT_STREQ(L"Plektra\nNot Connected\nSleep timer: 25 minutes left", tray_.record().szTip);
}

TEST_F(TrayIconTest, BalloonOnlyWhileShownAndCutToItsField) {
  tray_.ShowBalloon(TrayIcon::Balloon::UpdateAnswer, L"Version 40 is available", kUpdateCaption);
  EXPECT_STREQ(L"", tray_.record().szInfo);

  tray_.Add(owner_.get(), true);
  tray_.ShowBalloon(TrayIcon::Balloon::UpdateAnswer, L"Version 40 is available", kUpdateCaption);
  const NOTIFYICONDATAW& record = tray_.record();
  EXPECT_EQ(static_cast<UINT>(NIF_INFO), record.uFlags);
  EXPECT_STREQ(L"Version 40 is available", record.szInfo);
  EXPECT_STREQ(L"Plektra Update", record.szInfoTitle);
  EXPECT_EQ(30000u, record.uTimeout);
  EXPECT_EQ(static_cast<DWORD>(NIIF_INFO), record.dwInfoFlags);

  const std::wstring longText(400, L'x');
  tray_.ShowBalloon(TrayIcon::Balloon::UpdateAnswer, longText.c_str(), kUpdateCaption);
  EXPECT_EQ(longText.substr(0, 255), std::wstring(tray_.record().szInfo));
  EXPECT_STREQ(L"Plektra Update", tray_.record().szInfoTitle);  // the next field is intact
}

// Balloons that can wait let Windows drop them in the user's quiet time; the answer to a check
// the user asked for comes at once.
TEST_F(TrayIconTest, BalloonsThatCanWaitRespectQuietTime) {
  tray_.Add(owner_.get(), LoadTrayIcon(true));
  struct Case {
    TrayIcon::Balloon kind;
    const wchar_t* title;
    DWORD flags;
  } cases[] = {
      {TrayIcon::Balloon::UpdateFound, kUpdateCaption, NIIF_INFO | NIIF_RESPECT_QUIET_TIME},
      {TrayIcon::Balloon::RefusedHotkeys, L"Plektra Hotkeys", NIIF_INFO | NIIF_RESPECT_QUIET_TIME},
      {TrayIcon::Balloon::Welcome, L"Plektra is running", NIIF_INFO | NIIF_RESPECT_QUIET_TIME},
      {TrayIcon::Balloon::UpdateAnswer, kUpdateCaption, NIIF_INFO},
  };
  for (const Case& c : cases) {
    tray_.ShowBalloon(c.kind, L"text", c.title);
    EXPECT_EQ(c.flags, tray_.record().dwInfoFlags) << static_cast<int>(c.kind);
    EXPECT_EQ(static_cast<UINT>(NIF_INFO), tray_.record().uFlags);
    EXPECT_STREQ(c.title, tray_.record().szInfoTitle);
  }
}

// The file description, which Windows shows as the name on the balloons' toasts.
std::wstring FileDescription(const std::wstring& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (!size) return L"(no version information)";
  std::wstring block(size / sizeof(wchar_t) + 1, L'\0');
  if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return L"(unreadable)";
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\StringFileInfo\\040904b0\\FileDescription", &value, &length))
    return L"(no FileDescription)";
  return static_cast<const wchar_t*>(value);
}

TEST(ProgramNames, TheToastsNameTheProgramsAsTheUserKnowsThem) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  // This test links the agent's resources.
  EXPECT_EQ(L"Plektra", FileDescription(self));
  std::wstring prefs = self;
  prefs = prefs.substr(0, prefs.find_last_of(L'\\') + 1) + L"PlektraPrefs.exe";
  if (GetFileAttributesW(prefs.c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no PlektraPrefs.exe beside the test";
  EXPECT_EQ(L"Plektra Settings", FileDescription(prefs));
}

std::wstring ItemText(HMENU menu, int position) {
  wchar_t text[64] = {};
  GetMenuStringW(menu, position, text, 64, MF_BYPOSITION);
  return text;
}

TEST(TrayMenuTest, ItemsInOrderWithConnectTextByState) {
  struct Item {
    UINT id;  // 0 for a separator
    const wchar_t* text;
  };
  const Item expected[] = {
      {IDM_PLAYPAUSE, L"&Play/Pause"},
      {IDM_NEXTTRACK, L"&Next Track"},
      {IDM_PREVIOUSTRACK, L"P&revious Track"},
      {0, L""},
      {IDM_UPDATE, L"Update"},
      {IDM_SETTINGS, L"&Settings"},
      {IDM_HELP, L"Help"},
      {IDM_ABOUT, L"&About"},
      {0, L""},
      {IDM_CONNECT, nullptr},
      {0, L""},
      {IDM_EXIT, L"E&xit"},
  };
  for (bool connected : {false, true}) {
    UniqueMenu menu = LoadTrayMenu(GetModuleHandleW(nullptr), connected);
    ASSERT_TRUE(menu);
    ASSERT_EQ(1, GetMenuItemCount(menu.get()));
    EXPECT_EQ(L"POPUP", ItemText(menu.get(), 0));
    HMENU popup = GetSubMenu(menu.get(), 0);
    ASSERT_NE(nullptr, popup);
    const int count = static_cast<int>(std::size(expected));
    ASSERT_EQ(count, GetMenuItemCount(popup));
    for (int i = 0; i < count; ++i) {
      const wchar_t* text = expected[i].text ? expected[i].text : connected ? L"&Disconnect" : L"&Connect";
      if (expected[i].id == 0) {
        EXPECT_TRUE(GetMenuState(popup, i, MF_BYPOSITION) & MF_SEPARATOR) << i;
      } else {
        EXPECT_EQ(expected[i].id, GetMenuItemID(popup, i)) << i;
        EXPECT_EQ(text, ItemText(popup, i)) << i;
      }
    }
  }
}

}  // namespace
}  // namespace plk
