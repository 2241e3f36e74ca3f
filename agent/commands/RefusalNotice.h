#pragma once
// What the user is told about hotkeys the system refused: the command names and their bindings,
// one a line, short enough for a tray balloon.
#include <string>
#include <vector>

#include "common/RefusedHotkeys.h"

namespace plk {

// A balloon holds 255 characters; a longer list ends with a count of the rest.
constexpr size_t kRefusalNoticeChars = 255;

// "Show/Hide iTunes (Win + P)"
std::wstring RefusalLine(const RefusedHotkey& refused);
// The notice's line of it: "Next Track (Ctrl + Alt + P): used by another program" for one another
// program holds, RefusalLine for the rest.
std::wstring RefusalNoticeLine(const RefusedHotkey& refused);
// "Plektra could not register this hotkey:" (or "these hotkeys:"), then a line each.
std::wstring RefusalNotice(const std::vector<RefusedHotkey>& refused);

bool SameRefusals(const std::vector<RefusedHotkey>& a, const std::vector<RefusedHotkey>& b);

}  // namespace plk
