#pragma once
// What ends a program that meets a failure it cannot go on from (memory exhausted, an exception
// nobody handles): a log line and a box that says so, never a silent exit.
#include <exception>

namespace plk {

// Makes an exception that escapes any thread of this process (std::terminate) end it through
// EndOnFatalError.
void InstallFatalErrorHandler();

// Logs the failure, shows the "Plektra" error box and ends the process with exit code 255.
[[noreturn]] void EndOnFatalError(std::exception_ptr failure);

}  // namespace plk
