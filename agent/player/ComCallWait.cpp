#include "agent/player/ComCallWait.h"

#include <objbase.h>

#include "common/DiagnosticsLog.h"
#include "common/win/SystemError.h"

namespace plk {

void WaitServingComCalls(HANDLE event) {
  // In a single-threaded apartment COM's own wait dispatches the calls that reach the apartment
  // and only the few window messages COM needs, never the thread's other posted messages. A wait
  // that COM ends early (a message filter's cancel) is simply begun again: a plain wait would
  // leave iTunes' calls into us hanging until the event.
  bool logged = false;
  for (;;) {
    DWORD index = 0;
    const HRESULT hr = CoWaitForMultipleHandles(0, INFINITE, 1, &event, &index);
    if (SUCCEEDED(hr) || WaitForSingleObject(event, 0) == WAIT_OBJECT_0) return;
    if (!logged) {
      logged = true;
      SystemError::HResult(hr).Log(LogLevel::Warning, "com", "call-wait-failed", L"CoWaitForMultipleHandles; waiting again");
    }
    // A wait that fails at once, again and again, must not take a whole core.
    if (hr != RPC_E_CALL_CANCELED) Sleep(10);
  }
}

}  // namespace plk
