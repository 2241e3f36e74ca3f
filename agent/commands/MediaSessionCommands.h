#pragma once
// The commands while the agent follows the media session (the setting Player, and for Automatic
// whether iTunes is attached): the routing point of the dispatcher. A command that works with a
// session (its row's withSession) goes to it; an agent command runs as always; any other shows
// "Not available in APP", APP being the session's app by its display name.
#include "agent/commands/CommandContext.h"

namespace plk {

class MediaSessionView;

// Whether the media session is the source the commands and the display use now.
bool MediaSessionActive(const CommandContext& context);

// Runs the command on the session when it is active and the command is not the agent's own;
// false when the dispatcher is to run it as always.
bool RunWithMediaSession(CommandContext& context, CommandId id);

}  // namespace plk
