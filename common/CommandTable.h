#pragma once
// The command table: for each hotkey slot its CommandId, configuration key, name in the settings
// tool's list and default binding.
#include "common/CommandId.h"
#include "common/HotkeyBinding.h"

namespace plk {

struct CommandInfo {
  int slot;                      // index into HotkeyTable
  CommandId id;                  // registration and dispatch number, list position in the tool
  const char* configKey;         // element name under <hotkeys> (ASCII), e.g. "PlayPause"
  const wchar_t* toolName;       // shown in the settings tool's list, e.g. L"Play/Pause"
  HotkeyBinding defaultBinding;  // key 0 when the command has no hotkey by default
};

// The 34 rows in slot order: CommandTable()[slot].slot == slot.
const CommandInfo* CommandTable();

const CommandInfo& CommandAtSlot(int slot);
const CommandInfo& CommandWithId(CommandId id);
// The command at a position of the settings tool's list (0 to 33), or nullptr.
const CommandInfo* CommandAtListPosition(int position);

// The slots in the order the hotkeys are written to config.xml.
extern const int kHotkeySaveOrder[kCommandCount];

}  // namespace plk
