#pragma once
// The clipboard's Unicode text, as every other program of the desktop sees it.
#include <string>

// False when the clipboard holds no text or cannot be opened within `timeoutMs`.
bool ReadClipboardText(unsigned timeoutMs, std::wstring& text);
// Replaces the clipboard's contents with `text`.
bool WriteClipboardText(unsigned timeoutMs, const std::wstring& text);
