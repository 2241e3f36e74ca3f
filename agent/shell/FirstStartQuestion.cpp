#include "agent/shell/FirstStartQuestion.h"

#include "common/CommandTable.h"
#include "common/WindowsShortcuts.h"

namespace plk {

bool NeedsFirstStartQuestion(const std::vector<RefusedHotkey>& refused) {
  for (const RefusedHotkey& entry : refused)
    if (entry.refusal == Refusal::HeldByWindows) return true;
  return false;
}

FirstStartQuestion MakeFirstStartQuestion(const std::vector<RefusedHotkey>& refused) {
  FirstStartQuestion question;
  size_t count = 0;
  std::wstring lines;
  for (const RefusedHotkey& entry : refused) {
    if (entry.refusal != Refusal::HeldByWindows) continue;
    ++count;
    if (!lines.empty()) lines += L"\n";
    lines += WindowsUseLine(entry.binding) + L" (Plektra's " + CommandWithId(entry.id).toolName + L")";
  }
  const bool one = count == 1;
  question.instruction = one ? L"Windows uses one of Plektra's hotkeys for its own shortcut"
                             : L"Windows uses " + std::to_wstring(count) + L" of Plektra's hotkeys for its own shortcuts";
  question.content = lines;
  question.takeOver = std::wstring(one ? L"Take it over while Plektra runs" : L"Take them over while Plektra runs") +
                      L"\nThe keys run Plektra's commands instead of Windows' shortcuts while Plektra runs; "
                      L"Windows has them back when Plektra ends. Win + L and Ctrl + Alt + Del stay Windows'.";
  question.keep = std::wstring(L"Keep Windows' shortcuts") +
                  (one ? L"\nThis command has no hotkey until you choose other keys: "
                       : L"\nThese commands have no hotkey until you choose other keys: ") +
                  L"Plektra Settings, Hotkeys page.";
  question.footer = L"You can change this later with \"Take over Windows shortcuts\" on the Hotkeys page of Plektra Settings.";
  return question;
}

}  // namespace plk
