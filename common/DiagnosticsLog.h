#pragma once
// A program's diagnostics log: a small UTF-8 text file that a user attaches to a bug report and
// that tests read to learn what the program did. Each program writes its own file (two writers
// of one file would mix their lines and stop each other's rotation). Every entry is an event
// (LogEvent, below), one line an entry:
//   2026-12-18 17:40:01.123 osd: osd-shown [info] Now playing\nSong (at agent/osd/OsdWindow.cpp:60)
// The text is escaped so that an entry stays one line: backslash, CR and LF become \\, \r, \n.
// The file is bounded: once it passes kMaxLogBytes it becomes "<path>.1" (replacing an older
// one) and a new file is begun; should another program hold the file so that it cannot be moved,
// the file begins again instead, so that it stays bounded. Safe to call from any thread.
#include <string>
#include <string_view>

namespace plk {

constexpr long kMaxLogBytes = 512 * 1024;

// Appends to the log at path from now on; an empty path, or a file that cannot be opened, leaves
// logging off. Before the first call, LogEvent does nothing.
void OpenDiagnosticsLog(const std::wstring& path);
void CloseDiagnosticsLog();

// How much an event matters to someone reading the log.
enum class LogLevel { Info, Warning, Error };
const char* LogLevelName(LogLevel level);  // "info", "warning", "error"

// Where an entry was written from: a source file (relative to the source tree) and a line.
// Here() as a default argument names the caller's place; the compiler fills it in the way it
// fills in std::source_location, which this C++17 build does not have.
struct SourcePlace {
  const char* file = "";
  unsigned line = 0;
  static constexpr SourcePlace Here(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
    return {file, line};
  }
};

// An event with a stable name, the part of an entry that readers and tests match on; what
// follows it is for people. The text of such an entry:
//   <event> [<level>] <detail>; <cause> (at <file>:<line>)
// for example
//   tray-icon-not-added [warning] NIM_ADD; error 1400: Invalid window handle. (at agent/shell/TrayIcon.cpp:48)
// The event name is lower-case words joined by hyphens; the cause (a failed call's code and
// the system's words for it) and the detail may each be empty. The category is a short lower-case
// word: "start", "connect", "command", "com", "hotkey", "osd", "prompt", "update", ...
// There is no free-text entry: a reader finds what happened by the event's name, and rewording
// a detail breaks no reader.
void LogEvent(LogLevel level, const char* category, const char* event, std::wstring_view detail,
              SourcePlace where = SourcePlace::Here());
// The same with a failed call's cause (SystemError's way in).
void LogEventWithCause(LogLevel level, const char* category, const char* event, std::wstring_view detail,
                       std::wstring_view cause, SourcePlace where);
// The text of such an entry, before it is escaped.
std::wstring EventEntryText(LogLevel level, const char* event, std::wstring_view detail, std::wstring_view cause,
                            SourcePlace where);

// A printf-style wide format (swprintf's conversions) as a string, for an event's detail; cut, never
// lost, past 1023 characters.
std::wstring FormatText(const wchar_t* format, ...);

// The escaped UTF-8 form of a text as an entry holds it.
std::string EscapeLogText(std::wstring_view text);

#ifdef _WIN32
// %LOCALAPPDATA%\Plektra\PlektraAgent.log, creating the folder; empty when there is no such folder.
std::wstring AgentLogPath();
// The settings tool's log beside it: %LOCALAPPDATA%\Plektra\PlektraPrefs.log.
std::wstring PrefsLogPath();
#endif

}  // namespace plk
