#include "tools/probe/DialogControls.h"

#include <cwchar>
#include <vector>

#include "tools/probe/MessageNames.h"
#include "tools/probe/WindowText.h"

namespace {

const int kMessageBoxTextId = 0xFFFF;
const unsigned kTextTimeoutMs = 1000;

BOOL CALLBACK CollectChild(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

std::vector<HWND> ChildrenOfClass(HWND dialog, const wchar_t* className) {
  std::vector<HWND> all;
  EnumChildWindows(dialog, CollectChild, reinterpret_cast<LPARAM>(&all));
  std::vector<HWND> matching;
  for (HWND child : all) {
    if (_wcsicmp(ClassOf(child).c_str(), className) == 0) matching.push_back(child);
  }
  return matching;
}

std::wstring WithoutAccelerator(const std::wstring& text) {
  std::wstring plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    plain += text[i];
  }
  return plain;
}

}  // namespace

bool MessageBoxText(HWND dialog, std::wstring& text) {
  std::vector<HWND> statics = ChildrenOfClass(dialog, L"Static");
  for (HWND control : statics) {
    if (GetDlgCtrlID(control) == kMessageBoxTextId) return AskWindowText(control, kTextTimeoutMs, text);
  }
  std::wstring joined;
  for (HWND control : statics) {
    std::wstring part;
    if (!AskWindowText(control, kTextTimeoutMs, part) || part.empty()) continue;
    if (!joined.empty()) joined += L"\n";
    joined += part;
  }
  if (joined.empty()) return false;
  text = joined;
  return true;
}

HWND FindDialogButton(HWND dialog, const std::wstring& button) {
  std::vector<HWND> buttons = ChildrenOfClass(dialog, L"Button");
  long long id = 0;
  if (ParseValue(button, id)) {
    for (HWND control : buttons) {
      if (GetDlgCtrlID(control) == id) return control;
    }
    return nullptr;
  }
  std::wstring wanted = WithoutAccelerator(button);
  for (HWND control : buttons) {
    std::wstring text;
    if (AskWindowText(control, kTextTimeoutMs, text) &&
        _wcsicmp(WithoutAccelerator(text).c_str(), wanted.c_str()) == 0)
      return control;
  }
  return nullptr;
}

bool PressDialogButton(HWND dialog, HWND button) {
  WPARAM command = MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(button)), BN_CLICKED);
  return PostMessageW(dialog, WM_COMMAND, command, reinterpret_cast<LPARAM>(button)) != FALSE;
}
