/*
 * Both print functions add the newline and go through one writer, which picks the destination on
 * each call: the capture text if one is set, else a console as UTF-16, else a file or pipe as
 * UTF-8.
 */
#include "tools/probe/ProbeOutput.h"

#include <windows.h>

namespace {

// Not owned: the setter must clear it before the text goes away, as the server does after each
// command.
std::wstring* g_capture = nullptr;

void WriteUtf8(DWORD which, const std::wstring& line) {
  if (g_capture) {
    *g_capture += line;
    return;
  }
  HANDLE out = GetStdHandle(which);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  // GetConsoleMode succeeds only for a console, so redirected output falls through to the UTF-8
  // bytes below.
  if (GetConsoleMode(out, &mode)) {
    DWORD written = 0;
    WriteConsoleW(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    return;
  }
  int bytes = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0, nullptr,
                                  nullptr);
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), utf8.data(), bytes, nullptr,
                      nullptr);
  DWORD written = 0;
  WriteFile(out, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

}  // namespace

void CaptureOutput(std::wstring* capture) { g_capture = capture; }

void PrintLine(const std::wstring& text) { WriteUtf8(STD_OUTPUT_HANDLE, text + L"\n"); }

void PrintError(const std::wstring& text) { WriteUtf8(STD_ERROR_HANDLE, L"plk-probe: " + text + L"\n"); }
