#include "agent/player/OutgoingCall.h"

namespace plk {

namespace {

int g_depth = 0;                 // main thread only
volatile LONG g_since = 0;       // read by the message filter's watchdog thread

}  // namespace

OutgoingCall::OutgoingCall() {
  if (g_depth++ == 0) {
    DWORD now = GetTickCount();
    InterlockedExchange(&g_since, static_cast<LONG>(now ? now : 1));
  }
}

OutgoingCall::~OutgoingCall() {
  if (--g_depth == 0) InterlockedExchange(&g_since, 0);
}

bool OutgoingCall::Pending() { return g_depth > 0; }

DWORD OutgoingCall::Since() { return static_cast<DWORD>(InterlockedCompareExchange(&g_since, 0, 0)); }

}  // namespace plk
