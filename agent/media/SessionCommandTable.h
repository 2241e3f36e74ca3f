#pragma once
// What each command does while the agent follows the media session instead of iTunes. One row
// per command id; it can join the command's own row of the command table.
#include "common/CommandId.h"

namespace plk {

enum class WithSession {
  Session,      // works through the session (or from its track, or on its app's volume)
  Agent,        // the agent's own, whatever the player: runs as always
  Unavailable,  // needs iTunes: shows "Not available in APP"
};

WithSession WithSessionOf(CommandId id);

}  // namespace plk
