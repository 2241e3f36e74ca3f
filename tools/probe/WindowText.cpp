/*
 * Reads a window's caption, class name and own WM_GETTEXT answer into strings, sharing no state
 * between calls.
 */
#include "tools/probe/WindowText.h"

#include <cwchar>
#include <vector>

std::wstring CaptionOf(HWND window) {
  int length = GetWindowTextLengthW(window);
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 2, L'\0');
  // The copied count, not the earlier length, sizes the result, so a failed call gives an empty
  // string.
  int copied = GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
  return std::wstring(buffer.data(), static_cast<size_t>(copied > 0 ? copied : 0));
}

bool AskWindowText(HWND window, unsigned timeoutMs, std::wstring& text) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &length))
    return false;
  std::vector<wchar_t> buffer(length + 2, L'\0');
  DWORD_PTR copied = 0;
  // Each message has its own timeout, so the whole call can wait about twice `timeoutMs`.
  if (!SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                           SMTO_ABORTIFHUNG, timeoutMs, &copied))
    return false;
  // Ends at the first null or the buffer's end, whatever count the window reported.
  text.assign(buffer.data(), wcsnlen(buffer.data(), buffer.size()));
  return true;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  int copied = GetClassNameW(window, name, 256);
  return std::wstring(name, static_cast<size_t>(copied > 0 ? copied : 0));
}
