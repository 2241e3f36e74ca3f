#pragma once
// Numbers on the probe's command line: decimal, 0x-hex, negative, or symbolic names of window
// messages, dialog ids, hotkey modifiers and a few virtual keys, summed with "+" ("WM_APP+5",
// "MOD_WIN+MOD_SHIFT").
#include <string>

bool ParseValue(const std::wstring& text, long long& value);
