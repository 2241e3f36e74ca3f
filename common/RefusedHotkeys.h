#pragma once
// The hotkeys the system refused at the agent's last registration pass, kept where the settings
// tool can show them. A UTF-8 text file, one refused binding a line:
//   <CommandId> <virtual-key> <modifiers>\t<command name>\t<binding text>[\ttaken over]
// e.g. "23 80 8\tShow/Hide iTunes\tWin + P". "taken over" ends the line of a combination another
// program (the shell) holds and the agent's keyboard hook takes over while it runs. The agent
// rewrites the file after every pass (no lines when everything was registered); readers go by the
// three numbers and the last field, the rest is for people.
#include <string>
#include <vector>

#include "common/CommandId.h"
#include "common/HotkeyBinding.h"

namespace plk {

struct RefusedHotkey {
  CommandId id;
  HotkeyBinding binding;
  bool takenOver = false;      // the agent's keyboard hook has the combination instead
  bool heldElsewhere = false;  // another program holds it (not an earlier command); not stored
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
