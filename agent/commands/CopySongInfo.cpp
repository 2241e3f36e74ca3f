// Copy Song Info: the current track described by the CSIFormat template, as the clipboard's only
// content. It works from the last snapshot, so also while iTunes is not attached.
#include <string>

#include "agent/commands/Commands.h"
#include "render/ExpandTemplate.h"
#include "render/TrackSnapshot.h"
#include "common/DiagnosticsLog.h"
#include "common/FixedText.h"
#include "common/win/Clipboard.h"
#include "common/win/SystemError.h"

namespace plk {

namespace {

constexpr DWORD kClipboardWaitMs = 500;

}  // namespace

bool CopySongInfoCommand(CommandContext& context) {
  const Settings& settings = *context.settings;
  std::wstring text = FieldString(settings.CSIFormat);
  if (context.lastSnapshot) ExpandTemplate(text, *context.lastSnapshot);
  return CopyTextToClipboard(context.mainWindow, text);
}

bool CopyTextToClipboard(HWND owner, const std::wstring& text) {
  // Another program (or the system's clipboard sync) may hold the clipboard for a moment.
  OpenedClipboard clipboard(owner, kClipboardWaitMs);
  if (!clipboard.open()) {
    SystemError::Last().Log(LogLevel::Warning, "command", "clipboard-not-opened", L"Copy Song Info");
    return false;
  }
  EmptyClipboard();  // fails only on a clipboard not open, and this one is
  GlobalMemory memory = GlobalText(text);
  if (!memory) {
    SystemError::Last().Log(LogLevel::Error, "command", "memory-not-had", L"Copy Song Info's text");
    return false;
  }
  if (!SetClipboardData(CF_UNICODETEXT, memory.get())) {
    SystemError::Last().Log(LogLevel::Warning, "command", "clipboard-refused", L"Copy Song Info's text");
    return false;
  }
  memory.release();  // the clipboard owns it now
  return true;
}

}  // namespace plk
