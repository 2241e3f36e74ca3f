#pragma once
// The benchmark thread's message loop, in the ways the benchmarks run it: what is queued now, for
// a while, while a condition holds, and until it holds (with the time it first did).
#include <windows.h>

#include "bench/BenchTiming.h"

namespace plk {

inline void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

inline void PumpFor(DWORD ms) {
  const DWORD start = GetTickCount();
  do {
    Pump();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  } while (GetTickCount() - start < ms);
}

// Pumps while `waiting()` holds, a round of messages and a wait of up to 1 ms at a time; false
// when it still holds `limitMs` after `since` (on NowMs).
template <class Waiting>
bool PumpWhile(Waiting waiting, double since, double limitMs) {
  while (waiting()) {
    if (NowMs() - since > limitMs) return false;
    Pump();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
  return true;
}

// Pumps until done() holds, checked after each dispatched message and each wait; returns the
// time it first held, or 0.
template <class Done>
double PumpUntil(Done done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      if (done()) return NowMs();
    }
    if (GetTickCount() - start > timeoutMs) return 0;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    if (done()) return NowMs();  // also what other threads do
  }
}

}  // namespace plk
