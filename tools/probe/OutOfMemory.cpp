#include "tools/probe/OutOfMemory.h"

#include <windows.h>

#include <new>

#include "common/DiagnosticsLog.h"
#include "common/win/FatalError.h"
#include "tools/probe/ProbeCommands.h"
#include "tools/probe/ProbeOutput.h"

namespace {

[[noreturn]] void Exhausted() { throw std::bad_alloc(); }

DWORD WINAPI ExhaustedThread(void*) { Exhausted(); }

}  // namespace

int OutOfMemory(const ProbeArgs& args) {
  if (args.Positional().size() != 1) {
    PrintError(L"give the LOG path");
    return kProbeUsage;
  }
  plk::OpenDiagnosticsLog(args.Positional()[0]);
  plk::InstallFatalErrorHandler();
  if (!args.Has(L"own-thread")) Exhausted();
  if (HANDLE thread = CreateThread(nullptr, 0, ExhaustedThread, nullptr, 0, nullptr))
    WaitForSingleObject(thread, INFINITE);
  return kProbeNotFound;  // the thread could not be made
}
