#pragma once
// Numbers on the probe's command line: decimal, 0x-hex, negative, or a symbolic name of a window
// message or dialog id, optionally plus an offset ("WM_APP+5", "WM_USER+0x10").
#include <string>

bool ParseValue(const std::wstring& text, long long& value);
