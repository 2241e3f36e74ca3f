#pragma once
// The hotkeys the system refused at the agent's last registration pass, kept where the settings
// tool can show them. A UTF-8 text file, one refused binding a line:
//   <CommandId> <virtual-key> <modifiers>\t<command name>\t<binding text>\t<what became of it>
// e.g. "2 39 8\tNext Track\tWin + Right\ttaken over from Windows". The last field is one of the
// words of RefusalWords, or "held by Windows" for one of Windows' own shortcuts that the agent
// leaves to Windows (the setting is off). The agent rewrites the file after every pass (no lines
// when everything was registered); readers go by the three numbers and the last field, the rest
// is for people.
#include <string>
#include <vector>

#include "common/CommandId.h"
#include "common/HotkeyBinding.h"

namespace plk {

// What became of a binding the system refused.
enum class Refusal {
  Refused,        // Windows keeps it even from hooks, an earlier command has it, or it failed
  HeldByWindows,  // one of Windows' own shortcuts, left to Windows
  TakenOver,      // one of Windows' own shortcuts, taken by the agent's keyboard hook
  OtherProgram,   // another program registered it: never taken
};

// The words the user reads for it, the same in the balloon, the file and the settings tool:
// "taken over from Windows", "used by another program", "refused" (Windows' own, left to it,
// is refused too).
const wchar_t* RefusalWords(Refusal refusal);

struct RefusedHotkey {
  CommandId id;
  HotkeyBinding binding;
  Refusal refusal = Refusal::Refused;
  bool heldElsewhere = false;  // another program holds it (not an earlier command); not stored

  bool takenOver() const { return refusal == Refusal::TakenOver; }
};

std::string FormatRefusedHotkeys(const std::vector<RefusedHotkey>& refused);
// Lines that do not start with three numbers are skipped.
std::vector<RefusedHotkey> ParseRefusedHotkeys(const std::string& text);

// By path; a missing or unreadable file reads as no refusals.
bool WriteRefusedHotkeys(const std::wstring& path, const std::vector<RefusedHotkey>& refused);
std::vector<RefusedHotkey> ReadRefusedHotkeys(const std::wstring& path);

#ifdef _WIN32
// %LOCALAPPDATA%\Plektra\refused-hotkeys.txt, creating the folder; empty when there is none.
std::wstring RefusedHotkeysPath();
#endif

}  // namespace plk
