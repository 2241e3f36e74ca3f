#include "tools/probe/ClipboardText.h"

#include <windows.h>

#include <cstring>

#include "common/win/MessageOnlyWindow.h"

namespace {

// Another program may hold the clipboard for a moment; keep trying until the time is up.
class OpenClipboardScope {
 public:
  OpenClipboardScope(HWND owner, unsigned timeoutMs) {
    DWORD start = GetTickCount();
    while (!(open_ = OpenClipboard(owner) != FALSE) && GetTickCount() - start < timeoutMs) Sleep(20);
  }
  ~OpenClipboardScope() {
    if (open_) CloseClipboard();
  }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
};

class GlobalBlock {
 public:
  explicit GlobalBlock(size_t bytes) : memory_(GlobalAlloc(GMEM_MOVEABLE, bytes)) {}
  ~GlobalBlock() {
    if (memory_) GlobalFree(memory_);
  }
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;
  HGLOBAL Get() const { return memory_; }
  // The clipboard owns the block once SetClipboardData accepted it.
  void Release() { memory_ = nullptr; }

 private:
  HGLOBAL memory_;
};

class GlobalLockScope {
 public:
  explicit GlobalLockScope(HGLOBAL memory) : memory_(memory), data_(memory ? GlobalLock(memory) : nullptr) {}
  ~GlobalLockScope() {
    if (data_) GlobalUnlock(memory_);
  }
  GlobalLockScope(const GlobalLockScope&) = delete;
  GlobalLockScope& operator=(const GlobalLockScope&) = delete;
  void* Data() const { return data_; }

 private:
  HGLOBAL memory_;
  void* data_;
};

}  // namespace

bool ReadClipboardText(unsigned timeoutMs, std::wstring& text) {
  OpenClipboardScope clipboard(nullptr, timeoutMs);
  if (!clipboard.IsOpen()) return false;
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) return false;
  GlobalLockScope lock(data);
  if (lock.Data() == nullptr) return false;
  size_t capacity = GlobalSize(data) / sizeof(wchar_t);
  const wchar_t* chars = static_cast<const wchar_t*>(lock.Data());
  size_t length = 0;
  while (length < capacity && chars[length] != L'\0') ++length;
  text.assign(chars, length);
  return true;
}

namespace {

bool PutText(UINT format, const std::wstring& text) {
  size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  GlobalBlock block(bytes);
  {
    GlobalLockScope lock(block.Get());
    if (lock.Data() == nullptr) return false;
    std::memcpy(lock.Data(), text.c_str(), bytes);
  }
  if (SetClipboardData(format, block.Get()) == nullptr) return false;
  block.Release();
  return true;
}

}  // namespace

bool WriteClipboardText(unsigned timeoutMs, const std::wstring& text, const wchar_t* extraFormat) {
  // Setting data needs an owner window; a message-only one is enough.
  plk::MessageOnlyWindow owner(L"plk-probe clipboard");
  OpenClipboardScope clipboard(owner.get(), timeoutMs);
  if (!clipboard.IsOpen() || !EmptyClipboard()) return false;
  if (!PutText(CF_UNICODETEXT, text)) return false;
  return !extraFormat || PutText(RegisterClipboardFormatW(extraFormat), text);
}

bool ReadClipboardFormats(unsigned timeoutMs, std::vector<std::wstring>& names) {
  OpenClipboardScope clipboard(nullptr, timeoutMs);
  if (!clipboard.IsOpen()) return false;
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    wchar_t name[256] = {};
    if (GetClipboardFormatNameW(format, name, 256) > 0)
      names.push_back(name);
    else
      names.push_back(std::to_wstring(format));
  }
  return true;
}
