#include "tools/probe/ClipboardText.h"

#include <windows.h>

#include "common/win/Clipboard.h"
#include "common/win/MessageOnlyWindow.h"

bool ReadClipboardText(unsigned timeoutMs, std::wstring& text) {
  plk::OpenedClipboard clipboard(nullptr, timeoutMs);
  if (!clipboard.open()) return false;
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) return false;
  plk::GlobalLocked lock(data);
  if (lock.data() == nullptr) return false;
  size_t capacity = GlobalSize(data) / sizeof(wchar_t);
  const wchar_t* chars = static_cast<const wchar_t*>(lock.data());
  size_t length = 0;
  while (length < capacity && chars[length] != L'\0') ++length;
  text.assign(chars, length);
  return true;
}

namespace {

bool PutText(UINT format, const std::wstring& text) {
  plk::GlobalMemory block = plk::GlobalText(text);
  if (!block || SetClipboardData(format, block.get()) == nullptr) return false;
  block.release();  // the clipboard owns it now
  return true;
}

}  // namespace

bool WriteClipboardText(unsigned timeoutMs, const std::wstring& text, const wchar_t* extraFormat) {
  // Setting data needs an owner window; a message-only one is enough.
  plk::MessageOnlyWindow owner(L"plk-probe clipboard");
  plk::OpenedClipboard clipboard(owner.get(), timeoutMs);
  if (!clipboard.open() || !EmptyClipboard()) return false;
  if (!PutText(CF_UNICODETEXT, text)) return false;
  return !extraFormat || PutText(RegisterClipboardFormatW(extraFormat), text);
}

bool ReadClipboardFormats(unsigned timeoutMs, std::vector<std::wstring>& names) {
  plk::OpenedClipboard clipboard(nullptr, timeoutMs);
  if (!clipboard.open()) return false;
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    wchar_t name[256] = {};
    if (GetClipboardFormatNameW(format, name, 256) > 0)
      names.push_back(name);
    else
      names.push_back(std::to_wstring(format));
  }
  return true;
}
