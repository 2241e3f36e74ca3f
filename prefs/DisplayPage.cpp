// "Display Options": position, colours, font, width limit, border, transparency, display time,
// monitor, alignment, and "Test Settings".
#include <windows.h>
#include <commdlg.h>

#include <cstddef>
#include <string>

#include "render/DisplayRanges.h"
#include "common/FixedText.h"
#include "common/MonitorList.h"
#include "common/SettingFields.h"
#include "common/win/GdiHandles.h"
#include "prefs/AgentLink.h"
#include "prefs/FontChoice.h"
#include "prefs/PageControls.h"
#include "prefs/Pages.h"
#include "prefs/SettingsPage.h"
#include "prefs/res/Resource.h"

namespace plk {

namespace {

struct NumberBox {
  int id;
  NumberRange range;
};

const NumberBox kNumberBoxes[] = {
    {IDC_VERT, kVertRange},         {IDC_HORIZ, kHorizRange},         {IDC_ALPHA, kAlphaRange},
    {IDC_BORDERSIZE, kBorderRange}, {IDC_MAXWIDTH, kMaxWidthRange},   {IDC_SHOWTIME, kShowTimeRange},
};

struct CheckBox {
  int id;
  bool Settings::*field;
};

const CheckBox kCheckBoxes[] = {
    {IDC_USEMAXWIDTH, &Settings::OSDUseMaxWidth}, {IDC_FORCEWIDTH, &Settings::OSDForceWidth},
    {IDC_OUTLINE, &Settings::OSDOutlineMode},     {IDC_ALWAYSUP, &Settings::OSDAlwaysUp},
    {IDC_USEBORDER, &Settings::OSDUseBorder},     {IDC_TOPMOST, &Settings::OSDTopMost},
    {IDC_VISUALFEEDBACK, &Settings::VisualFeedback}, {IDC_FADE, &Settings::OSDFadeEffects},
    {IDC_HIDEFULLSCREEN, &Settings::OSDHideFullScreen},
};

const wchar_t* const kAlignments[] = {L"Left", L"Center", L"Right"};

void FollowChecks(HWND page) {
  EnableControl(page, IDC_SHOWTIME, !IsChecked(page, IDC_ALWAYSUP));
  const bool limited = IsChecked(page, IDC_USEMAXWIDTH);
  EnableControl(page, IDC_MAXWIDTH, limited);
  EnableControl(page, IDC_FORCEWIDTH, limited);
  const bool border = IsChecked(page, IDC_USEBORDER);
  EnableControl(page, IDC_BORDERSIZE, border);
  EnableControl(page, IDC_BORDERCOLOR, border);
}

void FillMonitors(HWND page, int32_t monitor) {
  const HWND list = GetDlgItem(page, IDC_MONITOR);
  const MonitorList monitors = ListMonitors();
  if (!monitors.enumerated || monitors.monitors.empty()) return;
  const int count = static_cast<int>(monitors.monitors.size());
  // The page's own controls: their answers (indexes) fail only without memory, where the page shows less.
  for (int number = 1; number <= count; ++number)
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(number).c_str()));
  if (monitor >= 1 && monitor <= count) SendMessageW(list, CB_SETCURSEL, monitor - 1, 0);
}

int32_t ScreenPixelsPerInch() {
  const MemoryDC screen = MemoryDC::Adopt(CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr));
  const int32_t pixels = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
  return pixels > 0 ? pixels : 96;
}

int CALLBACK NoteFaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FaceInstalled(const wchar_t* face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  CopyToField(face, wanted.lfFaceName, LF_FACESIZE);
  if (!wanted.lfFaceName[0]) return false;
  bool found = false;
  const ScreenDC screen;
  EnumFontFamiliesExW(screen.get(), &wanted, NoteFaceFound, reinterpret_cast<LPARAM>(&found), 0);  // `found` tells
  return found;
}

// The face the display draws with: the stored one, or, when that is not installed, the generic
// sans-serif family the display falls back to. Offered an unknown face, the chooser would start
// at its first font in its smallest size.
const wchar_t* FaceInUse(const Settings& settings) {
  return FaceInstalled(settings.OSDFontFace) ? settings.OSDFontFace : L"Microsoft Sans Serif";
}

void ChooseDisplayFont(HWND page, Settings& settings) {
  const int32_t pixelsPerInch = ScreenPixelsPerInch();
  // A stored size the display does not draw opens at the size it draws.
  const FontChoice current = FontChoiceOf(WithinDisplayRanges(settings), pixelsPerInch);
  LOGFONTW font{};
  CopyToField(FaceInUse(settings), font.lfFaceName, LF_FACESIZE);
  font.lfHeight = current.height;
  font.lfWeight = current.weight;
  font.lfItalic = current.italic;
  font.lfUnderline = current.underline;
  font.lfStrikeOut = current.strikeOut;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_OUTLINE_PRECIS;
  CHOOSEFONTW chooser{};
  chooser.lStructSize = sizeof(chooser);
  chooser.hwndOwner = page;
  chooser.lpLogFont = &font;
  // The sizes the display draws, and no others.
  chooser.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE;
  constexpr NumberRange kFontPoints = SettingAt(offsetof(Settings, OSDFontPoint)).range;
  chooser.nSizeMin = kFontPoints.low;
  chooser.nSizeMax = kFontPoints.high;
  if (!ChooseFontW(&chooser)) return;
  CopyToField(font.lfFaceName, settings.OSDFontFace, kOSDFontFaceCapacity);
  FontChoice chosen;
  chosen.height = font.lfHeight;
  chosen.weight = font.lfWeight;
  chosen.italic = font.lfItalic != 0;
  chosen.underline = font.lfUnderline != 0;
  chosen.strikeOut = font.lfStrikeOut != 0;
  ApplyFontChoice(chosen, pixelsPerInch, settings);
}

void ChooseColour(HWND page, int32_t& colour) {
  COLORREF custom[16] = {};
  custom[0] = static_cast<COLORREF>(colour);
  for (int i = 1; i < 16; ++i) custom[i] = RGB(255, 255, 255);
  CHOOSECOLORW chooser{};
  chooser.lStructSize = sizeof(chooser);
  chooser.hwndOwner = page;
  chooser.rgbResult = static_cast<COLORREF>(colour);
  chooser.lpCustColors = custom;
  chooser.Flags = CC_RGBINIT | CC_ANYCOLOR;
  if (ChooseColorW(&chooser)) colour = static_cast<int32_t>(chooser.rgbResult);
}

void Open(HWND page, PrefsState& state) {
  const Settings& s = state.settings;
  WriteNumberBox(page, IDC_SHOWTIME, ShownShowTime(s.InfoShowTime));
  WriteNumberBox(page, IDC_VERT, s.OSDVert);
  WriteNumberBox(page, IDC_HORIZ, s.OSDHoriz);
  WriteNumberBox(page, IDC_MAXWIDTH, s.OSDMaxWidth);
  WriteNumberBox(page, IDC_ALPHA, s.OSDAlpha);
  WriteNumberBox(page, IDC_BORDERSIZE, s.OSDBorderSize);
  for (const CheckBox& box : kCheckBoxes) SetChecked(page, box.id, s.*box.field);
  FollowChecks(page);
  FillMonitors(page, s.OSDMonitor);
  const HWND alignment = GetDlgItem(page, IDC_JUSTIFY);
  // The page's own controls: their answers (indexes) fail only without memory, where the page shows less.
  for (const wchar_t* name : kAlignments) SendMessageW(alignment, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  SendMessageW(alignment, CB_SETCURSEL, s.OSDTextJustify, 0);
}

void Command(HWND page, PrefsState& state, int id, int code) {
  Settings& s = state.settings;
  switch (id) {
    case IDC_FONT:
      ChooseDisplayFont(page, s);
      MarkChanged(page);
      return;
    case IDC_FONTCOLOR:
      ChooseColour(page, s.OSDColorRef);
      MarkChanged(page);
      return;
    case IDC_BKCOLOR:
      ChooseColour(page, s.OSDBkColorRef);
      MarkChanged(page);
      return;
    case IDC_BORDERCOLOR:
      ChooseColour(page, s.OSDBorderColor);
      MarkChanged(page);
      return;
    case IDC_TESTSETTINGS:
      // The agent shows what was last saved; nothing is saved first.
      if (!PostTestToAgent())
        MessageBoxW(GetParent(page), L"You must have Plektra running to test settings.", L"Test Settings", MB_OK);
      return;
    case IDC_MONITOR:
    case IDC_JUSTIFY:
      if (code == CBN_SELCHANGE) MarkChanged(page);
      return;
    default:
      break;
  }
  if (code == BN_CLICKED) {
    FollowChecks(page);
    MarkChanged(page);
  } else if (code == EN_CHANGE) {
    MarkChanged(page);
  }
}

void Leave(HWND page, PrefsState&) {
  for (const NumberBox& box : kNumberBoxes) FitNumberBox(page, box.id, box.range);
}

// The controls into the record, each number brought into range (without writing it back).
void Read(HWND page, Settings& s) {
  s.OSDVert = ReadNumberBox(page, IDC_VERT, kVertRange);
  s.OSDHoriz = ReadNumberBox(page, IDC_HORIZ, kHorizRange);
  s.OSDBorderSize = ReadNumberBox(page, IDC_BORDERSIZE, kBorderRange);
  s.OSDAlpha = ReadNumberBox(page, IDC_ALPHA, kAlphaRange);
  s.OSDMaxWidth = ReadNumberBox(page, IDC_MAXWIDTH, kMaxWidthRange);
  s.InfoShowTime = StoredShowTime(ReadNumberBox(page, IDC_SHOWTIME, kShowTimeRange));
  const LRESULT monitor = SendDlgItemMessageW(page, IDC_MONITOR, CB_GETCURSEL, 0, 0);
  s.OSDMonitor = monitor == CB_ERR ? 0 : static_cast<int32_t>(monitor) + 1;
  const LRESULT alignment = SendDlgItemMessageW(page, IDC_JUSTIFY, CB_GETCURSEL, 0, 0);
  if (alignment != CB_ERR) s.OSDTextJustify = static_cast<int32_t>(alignment);
  for (const CheckBox& box : kCheckBoxes) s.*box.field = IsChecked(page, box.id);
}

void Apply(HWND page, PrefsState& state) {
  Leave(page, state);
  Read(page, state.settings);
}

}  // namespace

const PageProcedures kDisplayPage = {L"Display Options", IDD_DISPLAY, L"display.htm>main", Open, Command, Leave, Apply,
                                     Read};

}  // namespace plk
