#pragma once
// The probe's commands. Each returns the process exit code: 0 done, 1 not found, timed out or
// refused by the system, 2 usage error.
#include <string>

#include "tools/probe/ProbeArgs.h"

enum ProbeExit { kProbeOk = 0, kProbeNotFound = 1, kProbeUsage = 2 };

// --timeout MS, `fallback` when it is not given; 0, or the usage error's exit code (its message
// printed).
int TimeoutOption(const ProbeArgs& args, long long fallback, unsigned& timeoutMs);

// Runs `command`; false when there is no such command.
bool RunProbeCommand(const std::wstring& command, const ProbeArgs& args, int& exitCode);
