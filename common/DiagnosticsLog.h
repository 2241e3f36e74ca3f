#pragma once
// A program's diagnostics log: a small UTF-8 text file that a user attaches to a bug report and
// that tests read to learn what the program did. Each program writes its own file (two writers
// of one file would mix their lines and stop each other's rotation). One line an entry:
//   2026-12-18 17:40:01.123 osd: Now playing\nSong
// The text is escaped so that an entry stays one line: backslash, CR and LF become \\, \r, \n.
// The file is bounded: once it passes kMaxLogBytes it becomes "<path>.1" (replacing an older
// one) and a new file is begun; should another program hold the file so that it cannot be moved,
// the file begins again instead, so that it stays bounded. Safe to call from any thread.
#include <string>
#include <string_view>

namespace plk {

constexpr long kMaxLogBytes = 512 * 1024;

// Appends to the log at path from now on; an empty path, or a file that cannot be opened, leaves
// logging off. Before the first call, Log does nothing.
void OpenDiagnosticsLog(const std::wstring& path);
void CloseDiagnosticsLog();

// One entry. The category is a short lower-case word: "start", "connect", "command", "com",
// "hotkey", "osd", "prompt", "update", ...
void Log(const char* category, std::wstring_view text);
// The same with a printf-style wide format (swprintf's conversions).
void LogF(const char* category, const wchar_t* format, ...);

// The escaped UTF-8 form of a text as an entry holds it.
std::string EscapeLogText(std::wstring_view text);

#ifdef _WIN32
// %LOCALAPPDATA%\Plektra\PlektraAgent.log, creating the folder; empty when there is no such folder.
std::wstring AgentLogPath();
// The settings tool's log beside it: %LOCALAPPDATA%\Plektra\PlektraPrefs.log.
std::wstring PrefsLogPath();
#endif

}  // namespace plk
