// "Miscellaneous Options": volume step, tray icon, splash, the title and clipboard templates, the
// update check, the tag field, the quick playlist, missing tags and whose track is followed.
#include <windows.h>

#include "common/FixedText.h"
#include "common/PlayerChoice.h"
#include "prefs/PageControls.h"
#include "prefs/Pages.h"
#include "prefs/SettingsPage.h"
#include "prefs/res/Resource.h"

namespace plk {

namespace {

struct TextBox {
  int id;
  wchar_t* (*field)(Settings&);
  int capacity;
};

const TextBox kTextBoxes[] = {
    {IDC_ITUNESTITLE, [](Settings& s) { return s.iTunesTitle; }, kITunesTitleCapacity},
    {IDC_CSIFORMAT, [](Settings& s) { return s.CSIFormat; }, kCSIFormatCapacity},
    {IDC_QUICKPLAYLIST, [](Settings& s) { return s.QuickPlaylist; }, kQuickPlaylistCapacity},
};

// In the order of the setting's values (PlayerChoice).
const wchar_t* const kPlayers[] = {L"iTunes", L"Automatic", L"Any player"};

void Open(HWND page, PrefsState& state) {
  Settings& s = state.settings;
  WriteNumberBox(page, IDC_VOLUMESTEP, s.VolumeChangeInt);
  for (const TextBox& box : kTextBoxes) WriteTextBox(page, box.id, box.field(s));
  SetChecked(page, IDC_SHOWINTRAY, s.ShowInTray);
  SetChecked(page, IDC_SHOWSPLASH, s.ShowSplash);
  SetChecked(page, IDC_AUTOUPDATE, s.AULevel != 0);
  SetChecked(page, IDC_TAGFIELD, s.TagField == 1);
  SetChecked(page, IDC_MISSINGTAGS, s.OSDShowMissingTags);
  const HWND player = GetDlgItem(page, IDC_PLAYER);
  // The page's own controls: their answers (indexes) fail only without memory, where the page shows less.
  SendMessageW(player, CB_RESETCONTENT, 0, 0);
  for (const wchar_t* name : kPlayers) SendMessageW(player, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  SendMessageW(player, CB_SETCURSEL, static_cast<WPARAM>(PlayerChoiceOf(s.Player)), 0);
}

void Command(HWND page, PrefsState&, int, int code) {
  if (code == BN_CLICKED || code == EN_CHANGE || code == CBN_SELCHANGE) MarkChanged(page);
}

void Leave(HWND page, PrefsState&) {
  FitNumberBox(page, IDC_VOLUMESTEP, kVolumeStepRange);
  for (const TextBox& box : kTextBoxes) WriteTextBox(page, box.id, ReadTextBox(page, box.id, kShortTextLimit));
}

void Apply(HWND page, PrefsState& state) {
  Settings& s = state.settings;
  s.VolumeChangeInt = FitNumberBox(page, IDC_VOLUMESTEP, kVolumeStepRange);
  for (const TextBox& box : kTextBoxes) CopyToField(ReadTextBox(page, box.id, kShortTextLimit), box.field(s), box.capacity);
  s.ShowInTray = IsChecked(page, IDC_SHOWINTRAY);
  if (!s.ShowInTray)
    MessageBoxW(page,
                L"Plektra will no longer show up in the system tray. To access the settings dialog, you must use "
                L"the \"Show Settings\" hotkey, which defaults to \"Win + Ctrl + Shift + S\".",
                L"Settings Change", MB_OK | MB_ICONINFORMATION);
  s.ShowSplash = IsChecked(page, IDC_SHOWSPLASH);
  s.OSDShowMissingTags = IsChecked(page, IDC_MISSINGTAGS);
  s.AULevel = IsChecked(page, IDC_AUTOUPDATE) ? 1 : 0;
  s.TagField = IsChecked(page, IDC_TAGFIELD) ? 1 : 0;
  const LRESULT player = SendDlgItemMessageW(page, IDC_PLAYER, CB_GETCURSEL, 0, 0);
  if (player != CB_ERR) s.Player = static_cast<int32_t>(player);
}

}  // namespace

const PageProcedures kMiscPage = {L"Miscellaneous Options", IDD_MISC, L"misc.htm>main", Open, Command, Leave, Apply};

}  // namespace plk
