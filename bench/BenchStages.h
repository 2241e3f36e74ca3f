#pragma once
// What keeps a benchmark from hanging without a word: each stage is begun with what it waits for
// and a time limit. In a smoke run the stage is named as it begins, on standard error and at once,
// so that a log shows where a run stopped. A stage still running at its limit is named with what
// it waited for and the benchmark ends there with exit code 2, also inside a wait that never
// returns (a call to a hung player under Wine, which ignores a cancel; a thread that does not
// end), since a thread of its own watches the clock.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/win/UniqueHandle.h"

namespace plk {

constexpr UINT kBenchTimedOut = 2;  // the exit code of a stage that ran out of time

class BenchStages {
 public:
  BenchStages(const char* bench, bool announce) : bench_(bench), announce_(announce), start_(GetTickCount()) {
    InitializeCriticalSection(&lock_);
    wake_.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (wake_) thread_.reset(CreateThread(nullptr, 64 * 1024, Watch, this, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    if (!thread_) Write("%s: no watch on the stages' time limits\n", bench_);
  }
  ~BenchStages() {
    EnterCriticalSection(&lock_);
    stopping_ = true;
    LeaveCriticalSection(&lock_);
    if (thread_) {
      SetEvent(wake_.get());
      WaitForSingleObject(thread_.get(), INFINITE);
    }
    DeleteCriticalSection(&lock_);
  }
  BenchStages(const BenchStages&) = delete;
  BenchStages& operator=(const BenchStages&) = delete;

  // Begins the next stage: `waitsFor` says what it waits for, in words; the stage before ends.
  // The figures written so far go out first, so that a log keeps them in order with the stages
  // and a run ended by its watch keeps them at all.
  void Begin(const std::string& waitsFor, DWORD limitMs) {
    std::fflush(stdout);
    EnterCriticalSection(&lock_);
    ++number_;
    what_ = waitsFor;
    limitMs_ = limitMs;
    began_ = GetTickCount();
    const int number = number_;
    LeaveCriticalSection(&lock_);
    if (thread_) SetEvent(wake_.get());
    if (announce_)
      Write("%s: stage %d at %.1f s: %s (limit %lu s)\n", bench_, number, (GetTickCount() - start_) / 1000.0,
            waitsFor.c_str(), limitMs / 1000);
  }

  // What else a stage that runs out of time reports, in words (the state of a program it waits on);
  // called on the watch's thread, so it must not wait on the benchmark's own threads.
  void DescribeOnTimeout(std::string (*describe)()) { describe_ = describe; }

  // Ends the benchmark with its exit code. The figures are written out first, and the end itself is
  // a stage: the C runtime's exit (static objects, the streams, the DLLs' detach) runs with the
  // watch still on, which the process's end stops.
  [[noreturn]] void Exit(int code) {
    Begin("the process's end", 30000);
    std::exit(code);
  }

  // Bench-wide: a line on standard error, written at once and without the C runtime's lock, which
  // the watch's thread could otherwise wait on for ever.
  static void Write(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n <= 0) return;
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(n < static_cast<int>(sizeof text) ? n : sizeof text - 1),
              &written, nullptr);
  }

 private:
  static DWORD WINAPI Watch(void* self) {
    auto& stages = *static_cast<BenchStages*>(self);
    for (;;) {
      EnterCriticalSection(&stages.lock_);
      const bool stopping = stages.stopping_;
      const int number = stages.number_;
      const DWORD elapsed = GetTickCount() - stages.began_;
      const DWORD limit = stages.limitMs_;
      const std::string what = number ? stages.what_ : std::string();
      LeaveCriticalSection(&stages.lock_);
      if (stopping) return 0;
      if (number && elapsed >= limit) {
        if (stages.describe_) Write("%s: %s\n", stages.bench_, stages.describe_().c_str());
        Write("%s: stage %d ran out of time after %lu s, waiting for: %s; ended with exit code %u\n", stages.bench_,
              number, elapsed / 1000, what.c_str(), kBenchTimedOut);
        TerminateProcess(GetCurrentProcess(), kBenchTimedOut);
        return 0;
      }
      WaitForSingleObject(stages.wake_.get(), number ? limit - elapsed : INFINITE);
    }
  }

  const char* bench_;
  bool announce_;
  DWORD start_;  // the run's, for the stages' times
  std::string (*describe_)() = nullptr;
  CRITICAL_SECTION lock_;
  bool stopping_ = false;
  int number_ = 0;
  std::string what_;
  DWORD limitMs_ = 0;
  DWORD began_ = 0;
  UniqueHandle wake_, thread_;
};

}  // namespace plk
