#include "agent/player/ComCallWait.h"

#include <objbase.h>

#include "common/DiagnosticsLog.h"

namespace plk {

void WaitServingComCalls(HANDLE event) {
  // In a single-threaded apartment COM's own wait dispatches the calls that reach the apartment
  // and only the few window messages COM needs, never the thread's other posted messages.
  DWORD index = 0;
  const HRESULT hr = CoWaitForMultipleHandles(0, INFINITE, 1, &event, &index);
  if (SUCCEEDED(hr)) return;
  LogF("com", L"CoWaitForMultipleHandles failed (0x%08lX); waiting without serving calls",
       static_cast<unsigned long>(hr));
  WaitForSingleObject(event, INFINITE);
}

}  // namespace plk
