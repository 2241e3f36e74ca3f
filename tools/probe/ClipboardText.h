#pragma once
// The clipboard's Unicode text, as every other program of the desktop sees it.
#include <string>
#include <vector>

// False when the clipboard holds no text or cannot be opened within `timeoutMs`.
bool ReadClipboardText(unsigned timeoutMs, std::wstring& text);
// Replaces the clipboard's contents with `text`, and also puts it under the registered format
// `extraFormat` when one is named.
bool WriteClipboardText(unsigned timeoutMs, const std::wstring& text, const wchar_t* extraFormat = nullptr);
// The formats on the clipboard, by name (registered ones) or number (standard ones).
bool ReadClipboardFormats(unsigned timeoutMs, std::vector<std::wstring>& names);
