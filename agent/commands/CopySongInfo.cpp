// Copy Song Info: the current track described by the CSIFormat template, as the clipboard's only
// content. It works from the last snapshot, so also while iTunes is not attached.
#include <cwchar>
#include <iterator>
#include <string>

#include "agent/commands/Commands.h"
#include "agent/player/CITunesCOM.h"
#include "common/DiagnosticsLog.h"
#include "common/win/Clipboard.h"

namespace plk {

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
  GlobalMemory memory = GlobalText(text);
  if (!memory) return false;
  if (!SetClipboardData(CF_UNICODETEXT, memory.get())) {
    LogF("command", L"the clipboard refused the text (error %lu)", GetLastError());
    return false;
  }
  memory.release();  // the clipboard owns it now
  return true;
}

}  // namespace plk
