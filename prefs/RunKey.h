#pragma once
// The per-user Run-key entry that starts the agent at log-on: the value "Plektra" under
// HKCU\Software\Microsoft\Windows\CurrentVersion\Run, holding the agent's full path beside the
// settings tool, in quotes so that a folder with blanks cannot start another program.
#include <string>

namespace plk {

// The value's data for an agent at that path: the path in double quotes.
std::wstring RunKeyCommand(const std::wstring& agentPath);

#ifdef _WIN32
// Brings the entry in line with StartWithWindows: written when set, removed when clear. Failures
// are logged, never shown; the save goes on regardless.
void SyncRunKey(bool start);
#endif

}  // namespace plk
