// "Album Art Options": whether album art is shown and how it is scaled.
#include <windows.h>

#include "prefs/PageControls.h"
#include "prefs/Pages.h"
#include "prefs/SettingsPage.h"
#include "prefs/res/Resource.h"

namespace plk {

namespace {

// The options in the order of OSDArtMode 1, 2, 3.
const int kModeOptions[] = {IDC_ARTBETWEEN, IDC_ARTTOSIZE, IDC_ARTTOTEXT};

int CheckedMode(HWND page) {
  for (int mode = 1; mode <= 3; ++mode)
    if (IsChecked(page, kModeOptions[mode - 1])) return mode;
  return 0;
}

void FollowChecks(HWND page) {
  const bool art = IsChecked(page, IDC_SHOWART);
  for (int option : kModeOptions) EnableControl(page, option, art);
  if (!art) {
    for (int box : {IDC_ARTSCALEMIN, IDC_ARTSCALEMAX, IDC_ARTCONSTSIZE}) EnableControl(page, box, false);
    return;
  }
  const int mode = CheckedMode(page);
  if (mode == 0) return;  // no option: the boxes keep their state
  EnableControl(page, IDC_ARTSCALEMIN, mode == 1);
  EnableControl(page, IDC_ARTSCALEMAX, mode == 1);
  EnableControl(page, IDC_ARTCONSTSIZE, mode == 2);
}

void Open(HWND page, PrefsState& state) {
  const Settings& s = state.settings;
  WriteNumberBox(page, IDC_ARTSCALEMAX, ShownUpperArtPercent(s.OSDArtScaleMax));
  WriteNumberBox(page, IDC_ARTSCALEMIN, ShownLowerArtPercent(s.OSDArtScaleMin));
  WriteNumberBox(page, IDC_ARTCONSTSIZE, s.OSDArtConstSize);
  for (int mode = 1; mode <= 3; ++mode) SetChecked(page, kModeOptions[mode - 1], s.OSDArtMode == mode);
  SetChecked(page, IDC_SHOWART, s.OSDShowArt);
  FollowChecks(page);
}

void Command(HWND page, PrefsState&, int id, int code) {
  if (code == BN_CLICKED) {
    for (int option : kModeOptions) {
      if (option == id) {
        for (int other : kModeOptions) SetChecked(page, other, other == id);
      }
    }
    FollowChecks(page);
    MarkChanged(page);
  } else if (code == EN_CHANGE) {
    MarkChanged(page);
  }
}

void Leave(HWND page, PrefsState&) {
  FitNumberBox(page, IDC_ARTSCALEMAX, kUpperArtRange);
  FitNumberBox(page, IDC_ARTSCALEMIN, kLowerArtRange);
  FitNumberBox(page, IDC_ARTCONSTSIZE, kArtSizeRange);
}

// The controls into the record, each number brought into range (without writing it back).
void Read(HWND page, Settings& s) {
  s.OSDArtScaleMax = StoredArtScaleMax(ReadNumberBox(page, IDC_ARTSCALEMAX, kUpperArtRange));
  s.OSDArtScaleMin = StoredArtScaleMin(ReadNumberBox(page, IDC_ARTSCALEMIN, kLowerArtRange));
  s.OSDArtConstSize = ReadNumberBox(page, IDC_ARTCONSTSIZE, kArtSizeRange);
  s.OSDShowArt = IsChecked(page, IDC_SHOWART);
  if (const int mode = CheckedMode(page)) s.OSDArtMode = mode;
}

void Apply(HWND page, PrefsState& state) {
  Leave(page, state);
  Read(page, state.settings);
}

}  // namespace

const PageProcedures kAlbumArtPage = {L"Album Art Options", IDD_ALBUMART, L"album_art.htm>main", Open, Command, Leave,
                                      Apply, Read};

}  // namespace plk
