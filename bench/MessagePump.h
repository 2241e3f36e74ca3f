#pragma once
// The benchmark thread's message loop, in the three ways the benchmarks run it: what is queued
// now, for a while, and until a condition holds.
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
