#include "common/DiagnosticsLog.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <cwchar>
#include <mutex>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>
#endif

namespace plk {

namespace {

struct LogFile {
  std::mutex lock;
  std::FILE* file = nullptr;
  std::wstring path;
};

LogFile& TheLog() {
  static LogFile log;
  return log;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::FILE* OpenForAppend(const std::wstring& path) {
#ifdef _WIN32
  // Shared for reading, writing and deleting: a reader that keeps the file open (a viewer, a
  // test) neither blocks this program's rotation nor is blocked by it.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_APPEND | _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(file);  // the log cannot log its own cleanup; the open that failed is what counts
    return nullptr;
  }
  std::FILE* stream = _fdopen(descriptor, "ab");
  if (!stream) _close(descriptor);
  return stream;
#else
  std::string narrow;
  for (wchar_t c : path) AppendUtf8(narrow, static_cast<char32_t>(c));
  return std::fopen(narrow.c_str(), "ab");
#endif
}

bool MoveAside(const std::wstring& path) {
  const std::wstring older = path + L".1";
#ifdef _WIN32
  return MoveFileExW(path.c_str(), older.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
  std::string from, to;
  for (wchar_t c : path) AppendUtf8(from, static_cast<char32_t>(c));
  for (wchar_t c : older) AppendUtf8(to, static_cast<char32_t>(c));
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

// Empties the file in place, for when it cannot be moved aside.
void StartOver(const std::wstring& path) {
#ifdef _WIN32
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);  // emptied on opening: the close has nothing to say
#else
  std::string name;
  for (wchar_t c : path) AppendUtf8(name, static_cast<char32_t>(c));
  if (std::FILE* file = std::fopen(name.c_str(), "wb")) std::fclose(file);
#endif
}

std::string TimeStamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const int millis = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  char text[96];  // room for any int the fields could hold, so nothing is ever cut
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis);
  return text;
}

}  // namespace

std::string EscapeLogText(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = static_cast<char32_t>(text[i]);
    if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() &&
        text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00);
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
      c = 0xFFFD;  // a lone surrogate
    }
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: AppendUtf8(out, c);
    }
  }
  return out;
}

void OpenDiagnosticsLog(const std::wstring& path) {
  LogFile& log = TheLog();
  std::lock_guard<std::mutex> hold(log.lock);
  if (log.file) std::fclose(log.file);
  log.path = path;
  log.file = path.empty() ? nullptr : OpenForAppend(path);
}

void CloseDiagnosticsLog() {
  LogFile& log = TheLog();
  std::lock_guard<std::mutex> hold(log.lock);
  if (log.file) std::fclose(log.file);
  log.file = nullptr;
}

namespace {

// One line of the file; every entry comes through LogEvent, so each is an event.
void WriteEntry(const char* category, std::wstring_view text) {
  LogFile& log = TheLog();
  std::lock_guard<std::mutex> hold(log.lock);
  if (!log.file) return;
  const std::string line = TimeStamp() + " " + category + ": " + EscapeLogText(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), log.file);
  std::fflush(log.file);  // a test or a crash report reads it while the agent runs
  if (std::ftell(log.file) > kMaxLogBytes) {
    std::fclose(log.file);
    if (!MoveAside(log.path)) StartOver(log.path);
    log.file = OpenForAppend(log.path);
  }
}

std::wstring FormatArgs(const wchar_t* format, va_list args) {
  wchar_t text[1024];
  const int n = std::vswprintf(text, sizeof text / sizeof text[0], format, args);
  if (n < 0) text[sizeof text / sizeof text[0] - 1] = 0;  // cut, not lost
  return text;
}

std::wstring Widened(const char* text) {
  std::wstring wide;
  for (; text && *text; ++text) wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
  return wide;
}

}  // namespace

std::wstring FormatText(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring text = FormatArgs(format, args);
  va_end(args);
  return text;
}

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "error";
}

std::wstring EventEntryText(LogLevel level, const char* event, std::wstring_view detail, std::wstring_view cause,
                            SourcePlace where) {
  std::wstring text = Widened(event) + L" [" + Widened(LogLevelName(level)) + L"]";
  if (!detail.empty()) text.append(L" ").append(detail);
  if (!cause.empty()) text.append(detail.empty() ? L" " : L"; ").append(cause);
  text += L" (at " + Widened(where.file) + L":" + std::to_wstring(where.line) + L")";
  return text;
}

void LogEvent(LogLevel level, const char* category, const char* event, std::wstring_view detail, SourcePlace where) {
  WriteEntry(category, EventEntryText(level, event, detail, std::wstring_view(), where));
}

void LogEventWithCause(LogLevel level, const char* category, const char* event, std::wstring_view detail,
                       std::wstring_view cause, SourcePlace where) {
  WriteEntry(category, EventEntryText(level, event, detail, cause, where));
}

#ifdef _WIN32
namespace {

std::wstring LogPathNamed(const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathAndSubDirW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                                       SHGFP_TYPE_CURRENT, L"Plektra", path)))
    return std::wstring();
  if (!PathAppendW(path, name)) return std::wstring();
  return path;
}

}  // namespace

std::wstring AgentLogPath() { return LogPathNamed(L"PlektraAgent.log"); }
std::wstring PrefsLogPath() { return LogPathNamed(L"PlektraPrefs.log"); }
#endif

}  // namespace plk
