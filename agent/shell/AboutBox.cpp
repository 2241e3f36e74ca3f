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
  SetDlgItemTextW(box, IDC_ABOUT_TEXT, text);  // the box's own control: fails only without memory
}

void CloseAboutBox(HWND box) {
  RemovePropW(box, kAboutBoxProperty);  // answers with the mark taken off, not a failure
  DestroyWindow(box);  // this thread's own box: cannot be refused
}

INT_PTR CALLBACK AboutBoxProc(HWND box, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      SetPropW(box, kAboutBoxProperty, reinterpret_cast<HANDLE>(1));  // unmarked, the box only cascades less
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

struct BoxSearch {
  HWND self;
  POINT at;
  bool taken;
};

BOOL CALLBACK FindBoxAt(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<BoxSearch*>(data);
  RECT rect;
  if (window != search.self && GetPropW(window, kAboutBoxProperty) && GetWindowRect(window, &rect) &&
      rect.left == search.at.x && rect.top == search.at.y)
    search.taken = true;
  return !search.taken;
}

// Each box opens centred; one that would lie exactly on another moves down and right by a
// caption's height, as cascaded windows do, and starts again at the work area's corner when it
// would leave it.
void CascadeFromOtherBoxes(HWND box) {
  RECT rect;
  if (!GetWindowRect(box, &rect)) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  BoxSearch search{box, {rect.left, rect.top}, true};
  for (int tries = 0; tries < 64; ++tries) {
    search.taken = false;
    EnumThreadWindows(GetCurrentThreadId(), FindBoxAt, reinterpret_cast<LPARAM>(&search));  // `taken` tells
    if (!search.taken) break;
    search.at.x += step;
    search.at.y += step;
    if (search.at.x + width > work.right || search.at.y + height > work.bottom) search.at = {work.left, work.top};
  }
  if (search.at.x != rect.left || search.at.y != rect.top)
    SetWindowPos(box, nullptr, search.at.x, search.at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);  // unmoved, it covers the other
}

}  // namespace

HWND OpenAboutBox(HINSTANCE instance, HWND owner) {
  HWND box = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_ABOUT), owner, AboutBoxProc, 0);
  if (!box) return nullptr;
  CascadeFromOtherBoxes(box);
  ShowWindow(box, SW_SHOW);
  return box;
}

bool RouteToAboutBox(MSG& msg) {
  if (!msg.hwnd) return false;
  HWND box = GetAncestor(msg.hwnd, GA_ROOT);
  if (!box || !GetPropW(box, kAboutBoxProperty)) return false;
  return IsDialogMessageW(box, &msg) != FALSE;
}

}  // namespace plk
