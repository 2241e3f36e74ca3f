#pragma once
// The first start's one question, when Windows keeps some of the hotkeys for its own shortcuts:
// take them over while Plektra runs, or leave them to Windows. The words of the task dialog.
#include <string>
#include <vector>

#include "common/RefusedHotkeys.h"

namespace plk {

constexpr wchar_t kFirstStartQuestionTitle[] = L"Plektra";
// The dialog's two answers, as its button ids.
constexpr int kTakeOverAnswer = 1001;
constexpr int kKeepWindowsAnswer = 1002;

struct FirstStartQuestion {
  std::wstring instruction;  // the dialog's main line
  std::wstring content;      // the combinations, one a line: "Win + Shift + S: Windows' screen snip ..."
  std::wstring takeOver;     // the first answer: its words, a line break, what it means
  std::wstring keep;         // the second answer, the same way
  std::wstring footer;       // where the answer is changed later
};

// Whether the question is asked at all: some binding is one of Windows' own shortcuts, held by
// Windows and not (yet) taken over.
bool NeedsFirstStartQuestion(const std::vector<RefusedHotkey>& refused);

// The question about those of `refused` that Windows holds, in registration order.
FirstStartQuestion MakeFirstStartQuestion(const std::vector<RefusedHotkey>& refused);

}  // namespace plk
