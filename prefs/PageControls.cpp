#include "prefs/PageControls.h"

#include <vector>

namespace plk {

// The writers below set the page's own controls, which fail only without memory (the page then
// shows less); their answers are not looked at. EnableWindow answers with the earlier state.

int32_t ReadNumberBox(HWND page, int id, NumberRange range) {
  BOOL translated = FALSE;
  const UINT value = GetDlgItemInt(page, id, &translated, FALSE);
  return range.Fit(translated ? value : 0);
}

void WriteNumberBox(HWND page, int id, int32_t value) { SetDlgItemInt(page, id, static_cast<UINT>(value), TRUE); }

int32_t FitNumberBox(HWND page, int id, NumberRange range) {
  const int32_t value = ReadNumberBox(page, id, range);
  WriteNumberBox(page, id, value);
  return value;
}

std::wstring ReadTextBox(HWND page, int id, int limit) {
  std::vector<wchar_t> buffer(static_cast<size_t>(limit) + 1, L'\0');
  const UINT length = GetDlgItemTextW(page, id, buffer.data(), limit + 1);
  return std::wstring(buffer.data(), length);
}

void WriteTextBox(HWND page, int id, const std::wstring& text) { SetDlgItemTextW(page, id, text.c_str()); }

bool IsChecked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

void SetChecked(HWND page, int id, bool checked) { CheckDlgButton(page, id, checked ? BST_CHECKED : BST_UNCHECKED); }

void EnableControl(HWND page, int id, bool enabled) { EnableWindow(GetDlgItem(page, id), enabled ? TRUE : FALSE); }

}  // namespace plk
