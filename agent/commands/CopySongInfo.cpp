// Copy Song Info: the current track described by the CSIFormat template, as the clipboard's only
// content. It works from the last snapshot, so also while iTunes is not attached.
#include <cstring>
#include <cwchar>
#include <iterator>
#include <string>

#include "agent/commands/Commands.h"
#include "agent/player/CITunesCOM.h"
#include "common/DiagnosticsLog.h"

namespace plk {

namespace {

class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool open() const { return open_; }

 private:
  bool open_;
};

// Movable global memory, freed unless the clipboard took it.
class GlobalText {
 public:
  explicit GlobalText(const std::wstring& text)
      : memory_(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (text.size() + 1) * sizeof(wchar_t))) {
    if (!memory_) return;
    if (void* data = GlobalLock(memory_)) {
      std::memcpy(data, text.data(), text.size() * sizeof(wchar_t));  // the zero fill ends it
      GlobalUnlock(memory_);
    } else {
      GlobalFree(memory_);
      memory_ = nullptr;
    }
  }
  ~GlobalText() {
    if (memory_) GlobalFree(memory_);
  }
  GlobalText(const GlobalText&) = delete;
  GlobalText& operator=(const GlobalText&) = delete;
  HGLOBAL get() const { return memory_; }
  void release() { memory_ = nullptr; }

 private:
  HGLOBAL memory_;
};

}  // namespace

bool CopySongInfoCommand(CommandContext& context) {
  const Settings& settings = *context.settings;
  std::wstring text(settings.CSIFormat, wcsnlen(settings.CSIFormat, std::size(settings.CSIFormat)));
  context.bridge->ExpandTemplate(text);
  OpenedClipboard clipboard(context.mainWindow);
  if (!clipboard.open()) {
    Log("command", L"the clipboard could not be opened");
    return false;
  }
  EmptyClipboard();
  GlobalText memory(text);
  if (!memory.get()) return false;
  if (!SetClipboardData(CF_UNICODETEXT, memory.get())) {
    LogF("command", L"the clipboard refused the text (error %lu)", GetLastError());
    return false;
  }
  memory.release();  // the clipboard owns it now
  return true;
}

}  // namespace plk
