#include "agent/shell/AboutBox.h"

#include <cwchar>

#include "agent/shell/ProductWebsite.h"
#include "agent/shell/res/Resource.h"
#include "common/ConfigFile.h"

namespace plk {

namespace {

// Marks our boxes, so that the message loop knows which windows are about boxes.
constexpr wchar_t kAboutBoxProperty[] = L"PlektraAboutBox";

// The box's text holds at most 255 characters.
constexpr int kAboutTextCapacity = 256;

void SetAboutText(HWND box) {
  wchar_t raw[kRawVersionCapacity] = L"";
  wchar_t pretty[kPrettyVersionCapacity] = L"";
  ReadVersionInfo(raw, pretty);
  wchar_t text[kAboutTextCapacity];
  swprintf(text, kAboutTextCapacity,
           L"Plektra %ls\r\nBuild: %ls\r\n\r\n"
           L"Global hotkeys and an on-screen display for iTunes.\r\n"
           L"Help: the tray menu's Help, or F1 in Plektra Settings.",
           pretty, raw);
  SetDlgItemTextW(box, IDC_ABOUT_TEXT, text);
}

void CloseAboutBox(HWND box) {
  RemovePropW(box, kAboutBoxProperty);
  DestroyWindow(box);
}

INT_PTR CALLBACK AboutBoxProc(HWND box, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      SetPropW(box, kAboutBoxProperty, reinterpret_cast<HANDLE>(1));
      SetAboutText(box);
      // OK takes the focus: given to the read-only text, all of it would show selected.
      SetFocus(GetDlgItem(box, IDC_ABOUT_OK));
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_ABOUT_OK:
        case IDOK:
        case IDCANCEL:  // Escape
          CloseAboutBox(box);
          return TRUE;
        case IDC_ABOUT_WEBSITE:
          OpenProductWebsite();
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:  // the caption's close button
      CloseAboutBox(box);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

HWND OpenAboutBox(HINSTANCE instance, HWND owner) {
  HWND box = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_ABOUT), owner, AboutBoxProc, 0);
  if (box) ShowWindow(box, SW_SHOW);
  return box;
}

bool RouteToAboutBox(MSG& msg) {
  if (!msg.hwnd) return false;
  HWND box = GetAncestor(msg.hwnd, GA_ROOT);
  if (!box || !GetPropW(box, kAboutBoxProperty)) return false;
  return IsDialogMessageW(box, &msg) != FALSE;
}

}  // namespace plk
