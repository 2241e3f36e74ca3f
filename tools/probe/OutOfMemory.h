#pragma once
// A program that runs out of memory as the agent or the settings tool might, with their handler
// for what escapes installed: for the tests of what the user sees then.
#include "tools/probe/ProbeArgs.h"

// out-of-memory LOG [--own-thread]: opens the diagnostics log LOG, installs the programs' fatal-error
// handler and lets a std::bad_alloc escape, from the main thread or from a thread of its own. It
// never returns: the handler shows its box and ends the process.
int OutOfMemory(const ProbeArgs& args);
