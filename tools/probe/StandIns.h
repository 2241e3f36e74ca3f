#pragma once
// Stand-ins for the settings tool's peers, for its tests: an agent window that only reports the
// messages it gets, and a program that holds a file open without letting it be replaced.
#include "tools/probe/ProbeArgs.h"

// agent-stub [--timeout MS]: a hidden top-level window of class and title "Plektra" that prints
// "ready", then one line "MSG WPARAM" (hexadecimal message, decimal wParam) for each control
// message it gets, until it is closed or the time is up (default 120000).
int AgentStub(const ProbeArgs& args);

// full-screen [--timeout MS]: a window that covers the whole primary monitor, as a game or a
// slide show does, brought to the foreground; prints "shown" once it is the foreground window and
// stays until it is closed or the time is up (default 60000).
int FullScreen(const ProbeArgs& args);

// hold-file PATH [--timeout MS] [--exclusive]: opens the file for reading, sharing reading and
// writing but not deletion (or, with --exclusive, nothing), prints "held" and keeps it open for
// the time given (default 10000).
int HoldFile(const ProbeArgs& args);

// hold-mutex NAME [--timeout MS]: creates and owns the named mutex first, as a program squatting
// on the name would, prints "held" and keeps it for the time given (default 10000).
int HoldMutex(const ProbeArgs& args);
