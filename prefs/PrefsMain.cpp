// PlektraPrefs: one settings sheet at a time over the user's config.xml. The running agent lets
// go of its hotkeys while the sheet is open, reloads after each save and gets them back when the
// sheet closes, or when a broken file ends the tool.
#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "common/ConfigFile.h"
#include "common/DiagnosticsLog.h"
#include "common/win/FatalError.h"
#include "common/win/GdiplusSession.h"
#include "common/win/HtmlHelpTopic.h"
#include "common/win/OtherInstance.h"
#include "common/win/SystemError.h"
#include "common/win/UniqueHandle.h"
#include "prefs/AgentLink.h"
#include "prefs/Pages.h"
#include "prefs/PrefsState.h"
#include "prefs/SettingsPage.h"
#include "prefs/res/Resource.h"

namespace plk {

namespace {

constexpr wchar_t kSheetCaption[] = L"Plektra Settings";

const PageProcedures* const kTabOrder[] = {&kDisplayPage, &kAlbumArtPage, &kStartupPage,
                                           &kMiscPage,    &kHotkeysPage,  &kLayoutPage};

INT_PTR RunSheet(PrefsState& state) {
  PROPSHEETPAGEW pages[6] = {};
  for (int i = 0; i < 6; ++i) {
    state.pages[i].procedures = kTabOrder[i];
    state.pages[i].state = &state;
    PROPSHEETPAGEW& page = pages[i];
    page.dwSize = sizeof(page);
    page.dwFlags = PSP_USETITLE;
    page.hInstance = state.instance;
    page.pszTemplate = MAKEINTRESOURCEW(kTabOrder[i]->templateId);
    page.pszTitle = kTabOrder[i]->title;
    page.pfnDlgProc = SettingsPageProc;
    page.lParam = reinterpret_cast<LPARAM>(&state.pages[i]);
  }
  PROPSHEETHEADERW sheet{};
  sheet.dwSize = sizeof(sheet);
  sheet.dwFlags = PSH_PROPSHEETPAGE | PSH_NOCONTEXTHELP | PSH_USEICONID | PSH_USECALLBACK;
  sheet.pfnCallback = SheetCallback;
  sheet.hwndParent = nullptr;
  sheet.hInstance = state.instance;
  sheet.pszIcon = MAKEINTRESOURCEW(IDI_PLEKTRAPREFS);
  sheet.pszCaption = kSheetCaption;
  sheet.nPages = 6;
  sheet.nStartPage = 0;
  sheet.ppsp = pages;
  return PropertySheetW(&sheet);
}

// The sheet of a settings tool that is already open, waited for a moment (it shows its sheet
// right after taking the mutex).
HWND OpenSheet() {
  for (int attempt = 0; attempt <= 40; ++attempt) {
    if (HWND sheet = FindWindowW(L"#32770", kSheetCaption)) return sheet;
    Sleep(50);
  }
  return nullptr;
}

}  // namespace

int RunPrefs(HINSTANCE instance) {
  UniqueHandle mutex(CreateMutexW(nullptr, TRUE, L"PlektraSettingsMutex"));
  bool squatted = false;
  if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS) {
    if (AnotherInstanceRuns()) {
      // Refused while another program has the foreground: Windows then flashes the sheet's button.
      if (HWND sheet = OpenSheet()) SetForegroundWindow(sheet);
      return 0;
    }
    // Another program holds the name: the tool opens all the same.
    squatted = true;
  }
  OpenDiagnosticsLog(PrefsLogPath());
  if (squatted)
    LogEvent(LogLevel::Warning, "prefs", "prefs-mutex-held-by-other-program", L"the name PlektraSettingsMutex is held by a program that is not the settings tool: opening all the same");

  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);  // without them the sheet fails below, which is logged there

  static PrefsState state;  // lives until the process ends, also through a fatal exit
  state.instance = instance;
  state.hotkeys = std::make_unique<HotkeyTable>();
  LoadConfig(state.hotkeys.get(), &state.settings);

  state.agent = FindAgentWindow();
  SuspendAgentHotkeys(state.agent, true);
  // A save that meets a broken file ends the process with its message box: the agent gets its
  // hotkeys back first.
  SetConfigExitCleanup([] { SuspendAgentHotkeys(state.agent, false); });

  {
    // The display pages draw their picture of the display with GDI+.
    GdiplusSession gdiplus;
    if (RunSheet(state) < 0) SystemError::Last().Log(LogLevel::Error, "prefs", "sheet-not-shown", L"PropertySheetW");
  }

  CloseHelpWindows();
  state.hotkeys.reset();
  SetConfigExitCleanup({});
  SuspendAgentHotkeys(state.agent, false);
  if (!squatted) ReleaseMutex(mutex.get());  // ours since the start: nothing to report
  CloseDiagnosticsLog();
  return 0;
}

}  // namespace plk

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  plk::InstallFatalErrorHandler();
  try {
    return plk::RunPrefs(instance);
  } catch (...) {
    plk::EndOnFatalError(std::current_exception());
  }
}
