#include "agent/commands/RefusalNotice.h"

#include "common/CommandTable.h"
#include "common/HotkeyText.h"

namespace plk {

std::wstring RefusalLine(const RefusedHotkey& refused) {
  return std::wstring(CommandWithId(refused.id).toolName) + L" (" + HotkeyText(refused.binding) + L")";
}

std::wstring RefusalNoticeLine(const RefusedHotkey& refused) {
  std::wstring line = RefusalLine(refused);
  if (refused.refusal == Refusal::OtherProgram) line += std::wstring(L": ") + RefusalWords(refused.refusal);
  return line;
}

std::wstring RefusalNotice(const std::vector<RefusedHotkey>& refused) {
  std::wstring text = refused.size() == 1 ? L"Plektra could not register this hotkey:"
                                          : L"Plektra could not register these hotkeys:";
  for (size_t i = 0; i < refused.size(); ++i) {
    const std::wstring line = L"\n" + RefusalNoticeLine(refused[i]);
    const std::wstring rest = L"\nand " + std::to_wstring(refused.size() - i) + L" more";
    const bool last = i + 1 == refused.size();
    if (text.size() + line.size() + (last ? 0 : rest.size()) > kRefusalNoticeChars) {
      text += rest;
      break;
    }
    text += line;
  }
  return text;
}

bool SameRefusals(const std::vector<RefusedHotkey>& a, const std::vector<RefusedHotkey>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].id != b[i].id || !(a[i].binding == b[i].binding) || a[i].refusal != b[i].refusal) return false;
  return true;
}

}  // namespace plk
