#pragma once
// Starts iTunes as its user would, as a program with its window (COM would start it as a bare
// automation server), before the agent connects.

namespace plk {

// Finds iTunes by its App Paths entry (the machine's, then the user's) or, where it has none (the
// Store's iTunes, a copy registered only as an automation server), by the local server its COM
// class iTunes.Application is registered with, and starts that program. False when nothing is
// found (logged) or it does not start (logged); COM may still start iTunes when asked for it.
bool StartITunesProgram();

}  // namespace plk
