#pragma once
// The command dispatcher: a hotkey's CommandId selects its command from the dispatch table
// (DispatchCommand.cpp). Track-navigation commands pass the navigation guard first: after one
// has acted, further ones are dropped until IDT_NAVREADY fires CommandInterval later.
#include <windows.h>

#include "agent/commands/CommandContext.h"

namespace plk {

// The main window's timer of the navigation guard.
constexpr UINT_PTR IDT_NAVREADY = 2;

// Runs the command with that id (0 to 33; anything else does nothing). Its calls to iTunes run
// under the bridge's protection: track events arriving meanwhile wait until it is done.
void DispatchCommand(CommandContext& context, int commandId);

// The navigation guard's timer fired: navigation is open again.
void OpenNavigationGuard(CommandContext& context);

}  // namespace plk
