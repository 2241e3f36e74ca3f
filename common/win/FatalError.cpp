#include "common/win/FatalError.h"

#include <windows.h>

#include <new>
#include <stdexcept>

#include "common/DiagnosticsLog.h"

namespace plk {

namespace {

[[noreturn]] void OnTerminate() { EndOnFatalError(std::current_exception()); }

}  // namespace

void InstallFatalErrorHandler() { std::set_terminate(OnTerminate); }

void EndOnFatalError(std::exception_ptr failure) {
  bool outOfMemory = false;
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
    } catch (...) {
    }
  }
  // Fixed texts: with memory gone, nothing here may need more of it than the log line.
  const wchar_t* text = outOfMemory ? L"Plektra ran out of memory and has to close."
                                    : L"Plektra met an unexpected error and has to close.";
  try {
    LogEvent(LogLevel::Error, "start", outOfMemory ? "out-of-memory" : "unhandled-exception", text);
  } catch (...) {
  }
  MessageBoxW(nullptr, text, L"Plektra", MB_OK | MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
  ExitProcess(255);
}

}  // namespace plk
