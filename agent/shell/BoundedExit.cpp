#include "agent/shell/BoundedExit.h"

#include "agent/shell/Agent.h"
#include "common/DiagnosticsLog.h"
#include "common/win/SystemError.h"
#include "common/win/UniqueHandle.h"

namespace plk {

namespace {

DWORD WINAPI EndAtTheDeadline(void*) {
  Sleep(kExitDeadlineMs);
  // Still here: the main thread waits in a call that COM does not give up on (Wine never
  // cancels one). Everything outside the process was put back when the exit began, so the
  // process ends at once; an orderly exit would wait on that same call.
  LogEvent(LogLevel::Warning, "start", "exit-deadline-passed", FormatText(L"the exit did not finish in %lu ms: a call to iTunes is left behind", kExitDeadlineMs));
  CloseDiagnosticsLog();
  TerminateProcess(GetCurrentProcess(), 0);  // returns only if it failed, and then nothing is left to do
  return 0;
}

}  // namespace

void Agent::PutBackOutsideChanges() {
  if (player_.thread()) player_.thread()->PutBackForExit();
  tray_.Remove();
  if (mainWindow_) hotkeys_.Unregister();  // the keyboard hook too
}

void Agent::BeginExit() {
  PutBackOutsideChanges();
  if (!exit_.Begin()) return;
  LogEvent(LogLevel::Info, "start", "exit-begun", L"exit begun");
  // A small stack: the thread only sleeps.
  const UniqueHandle thread(
      CreateThread(nullptr, 64 * 1024, EndAtTheDeadline, nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
  if (!thread)
    SystemError::Last().Log(LogLevel::Error, "start", "exit-deadline-not-set", L"its thread did not start");
}

}  // namespace plk
