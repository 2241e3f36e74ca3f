#pragma once
// The clipboard while it is open, and the movable global memory its data lives in.
#include <windows.h>

#include <cstring>
#include <string_view>

#include "common/win/HandleOwner.h"

namespace plk {

// Holds the clipboard open and closes it once. Another program may hold it for a moment: with a
// time-out, opening is tried again until the time is up.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner, DWORD timeoutMs = 0) {
    const DWORD start = GetTickCount();
    while (!(open_ = OpenClipboard(owner) != FALSE) && GetTickCount() - start < timeoutMs) Sleep(20);
  }
  ~OpenedClipboard() {
    if (open_) CloseClipboard();  // opened by this object: nothing to report
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool open() const { return open_; }

 private:
  bool open_ = false;
};

// A block of global memory, freed unless someone took it over (the clipboard, once
// SetClipboardData accepted it).
struct GlobalMemoryTraits : NullMeansNone<HGLOBAL> {
  static void Close(HGLOBAL memory) { GlobalFree(memory); }
};
class GlobalMemory : public HandleOwner<GlobalMemoryTraits> {
 public:
  GlobalMemory() = default;
  GlobalMemory(UINT flags, size_t bytes) : HandleOwner(GlobalAlloc(flags, bytes)) {}
};

// Keeps a movable block locked and unlocks it once.
class GlobalLocked {
 public:
  explicit GlobalLocked(HGLOBAL memory) : memory_(memory), data_(memory ? GlobalLock(memory) : nullptr) {}
  ~GlobalLocked() {
    // Answers whether the block is still locked by someone else, not a failure.
    if (data_) GlobalUnlock(memory_);
  }
  GlobalLocked(const GlobalLocked&) = delete;
  GlobalLocked& operator=(const GlobalLocked&) = delete;
  void* data() const { return data_; }

 private:
  HGLOBAL memory_;
  void* data_;
};

// The text and its terminator in movable memory, as CF_UNICODETEXT wants it; empty when the
// memory could not be had.
inline GlobalMemory GlobalText(std::wstring_view text) {
  GlobalMemory memory(GMEM_MOVEABLE | GMEM_ZEROINIT, (text.size() + 1) * sizeof(wchar_t));
  GlobalLocked locked(memory.get());
  if (!locked.data()) return GlobalMemory();
  std::memcpy(locked.data(), text.data(), text.size() * sizeof(wchar_t));  // the zero fill ends it
  return memory;
}

}  // namespace plk
