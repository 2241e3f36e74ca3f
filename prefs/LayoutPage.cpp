// "Layout": the template of the display text, and the list of placeholders it may use.
#include <windows.h>

#include "common/FixedText.h"
#include "prefs/PageControls.h"
#include "prefs/Pages.h"
#include "prefs/SettingsPage.h"
#include "prefs/res/Resource.h"

namespace plk {

namespace {

const wchar_t kPlaceholders[] =
    L"You can use the following constants:\r\n\r\n%artist% is artist\r\n%track% is track title\r\n%album% is "
    L"album\r\n%rating% is current rating\r\n%tags% is current tags\r\n%tracknumber% is track "
    L"number\r\n%track_length% is current track length\r\n%bit_rate% is current bit rate\r\n%total_tracks% is "
    L"total tracks for current album\r\n%composer% is composer";

void Open(HWND page, PrefsState& state) {
  WriteTextBox(page, IDC_OSDFORMAT, state.settings.OSDFormat);
  WriteTextBox(page, IDC_PLACEHOLDERS, kPlaceholders);
}

void Command(HWND page, PrefsState&, int id, int code) {
  if (id == IDC_OSDFORMAT && code == EN_CHANGE) MarkChanged(page);
}

void Leave(HWND page, PrefsState&) {
  WriteTextBox(page, IDC_OSDFORMAT, ReadTextBox(page, IDC_OSDFORMAT, kLayoutTextLimit));
}

void Read(HWND page, Settings& s) {
  CopyToField(ReadTextBox(page, IDC_OSDFORMAT, kLayoutTextLimit), s.OSDFormat, kOSDFormatCapacity);
}

void Apply(HWND page, PrefsState& state) { Read(page, state.settings); }

}  // namespace

const PageProcedures kLayoutPage = {L"Layout", IDD_LAYOUT, L"layout.htm>main", Open, Command, Leave, Apply, Read};

}  // namespace plk
