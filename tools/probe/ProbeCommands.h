#pragma once
// The probe's commands. Each returns the process exit code: 0 done, 1 not found, timed out or
// refused by the system, 2 usage error.
#include <string>

#include "tools/probe/ProbeArgs.h"

enum ProbeExit { kProbeOk = 0, kProbeNotFound = 1, kProbeUsage = 2 };

// Runs `command`; false when there is no such command.
bool RunProbeCommand(const std::wstring& command, const ProbeArgs& args, int& exitCode);
