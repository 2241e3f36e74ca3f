#pragma once
// The command dispatcher: a hotkey's CommandId selects its command from the dispatch table
// (DispatchCommand.cpp). Track-navigation commands pass the navigation guard first: after one
// has acted, further ones are dropped until IDT_NAVREADY fires CommandInterval later.
#include <windows.h>

#include "agent/commands/CommandContext.h"

namespace plk {

// The main window's timer of the navigation guard.
constexpr UINT_PTR IDT_NAVREADY = 2;

// On the main thread: the command with that id (0 to 33; anything else does nothing). One that
// needs no iTunes (Quit, Settings, Sleep Timer, Copy Song Info) runs at once; the others go to
// the player thread, in the order pressed, or are dropped (logged) when iTunes has left a call
// unanswered for over a second ("iTunes Not Responding") or PlayerThread::kQueueLimit wait.
void DispatchCommand(CommandContext& context, int commandId);

// On the player thread: runs the command with the context's bridge, under the bridge's
// protection (track events arriving meanwhile wait until it is done). Whether it acted.
bool RunPlayerCommand(CommandContext& context, int commandId);

// WM_PLAYERCOMMANDDONE on the main thread: a walk that started a track closes the guard.
void OnPlayerCommandDone(CommandContext& context, WPARAM commandId, LPARAM acted);

// The navigation guard's timer fired: navigation is open again.
void OpenNavigationGuard(CommandContext& context);

}  // namespace plk
