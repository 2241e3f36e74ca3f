// "Startup/Shutdown": starting with Windows, starting and quitting iTunes, quitting with iTunes.
#include <windows.h>

#include "prefs/PageControls.h"
#include "prefs/Pages.h"
#include "prefs/SettingsPage.h"
#include "prefs/res/Resource.h"

namespace plk {

namespace {

struct CheckBox {
  int id;
  bool Settings::*field;
};

const CheckBox kCheckBoxes[] = {
    {IDC_STARTWITHWINDOWS, &Settings::StartWithWindows}, {IDC_STARTITUNES, &Settings::StartiTunesAtStart},
    {IDC_QUITITUNES, &Settings::QuitiTunesOnExit},       {IDC_PROMPTQUIT, &Settings::PromptQuitiTunes},
    {IDC_QUITWITHITUNES, &Settings::QuitWithiTunes},
};

void Open(HWND page, PrefsState& state) {
  for (const CheckBox& box : kCheckBoxes) SetChecked(page, box.id, state.settings.*box.field);
  EnableControl(page, IDC_PROMPTQUIT, state.settings.QuitiTunesOnExit);
}

void Command(HWND page, PrefsState&, int id, int code) {
  if (code != BN_CLICKED) return;
  if (id == IDC_QUITITUNES) EnableControl(page, IDC_PROMPTQUIT, IsChecked(page, IDC_QUITITUNES));
  MarkChanged(page);
}

// The prompt follows its check box even while the box is disabled.
void Apply(HWND page, PrefsState& state) {
  for (const CheckBox& box : kCheckBoxes) state.settings.*box.field = IsChecked(page, box.id);
}

}  // namespace

const PageProcedures kStartupPage = {L"Startup/Shutdown", IDD_STARTUP, L"start_shut.htm>main", Open, Command, nullptr,
                                     Apply};

}  // namespace plk
