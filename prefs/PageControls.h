#pragma once
// Reading and filling a page's controls the way every page does it.
#include <windows.h>

#include <string>

#include "prefs/NumberRange.h"

namespace plk {

// A number box read without sign (text that is not a number is 0) and brought into range.
int32_t ReadNumberBox(HWND page, int id, NumberRange range);
void WriteNumberBox(HWND page, int id, int32_t value);
// Brings the box into range and writes the value back; returns it.
int32_t FitNumberBox(HWND page, int id, NumberRange range);

// At most `limit` characters of a text box.
std::wstring ReadTextBox(HWND page, int id, int limit);
void WriteTextBox(HWND page, int id, const std::wstring& text);

bool IsChecked(HWND page, int id);
void SetChecked(HWND page, int id, bool checked);
void EnableControl(HWND page, int id, bool enabled);

}  // namespace plk
