// How much memory the agent keeps while connected to the player, next to a program doing the same
// work (layered-baseline.exe --same-work: COM connected with an event sink, a tray icon and one
// layered window with a picture) and to the least program with that window (layered-baseline.exe):
// each is started beside this exe, given time to settle, and measured (working set and private
// bytes), then closed. The agent runs with its default settings (its config.xml is put aside
// meanwhile) against the stand-in player, which COM starts.
// Usage: bench-memory [--smoke] (the same run; it is short).
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "agent/player/AgentMainWindow.h"
#include "agent/player/ITunesApp.h"
#include "bench/BenchProcess.h"
#include "bench/BenchStages.h"

namespace plk {
namespace {

struct Usage {
  double workingSetMb = 0;
  double privateMb = 0;
};

Usage UsageOf(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(process, &counters, sizeof counters);
  return {counters.WorkingSetSize / 1048576.0, counters.PagefileUsage / 1048576.0};
}

// Runs a program until its window is up, it is ready and it has settled, measures it, and closes
// it.
bool Measure(const wchar_t* exeName, const wchar_t* arguments, HWND (*find)(), bool (*ready)(), DWORD settleMs,
             Usage& usage) {
  UniqueHandle process = StartBeside(exeName, arguments);
  if (!process) return false;
  HWND window = nullptr;
  if (!WaitFor([&] { return (window = find()) != nullptr; }, 15000)) {
    TerminateProcess(process.get(), 1);
    return false;
  }
  const bool isReady = WaitFor(ready, 10000);
  Sleep(settleMs);
  usage = UsageOf(process.get());
  CloseAndWait(process.get(), window);
  return isReady;
}

HWND FindBaseline() { return FindWindowW(L"PLK_LayeredBaseline", nullptr); }
HWND FindAgent() { return FindAgentMainWindow(); }
bool Always() { return true; }

// The player's window gets its own name back, so the next program's rename is seen.
void ResetPlayerTitle() {
  if (const HWND player = FindWindowW(L"iTunes", nullptr)) SetWindowTextW(player, L"iTunes");
}

void PrintUsage(const char* label, const Usage& usage, const Usage& agent) {
  std::printf("  %-38s working set %5.1f MB, private %5.1f MB; agent's working set %.2fx\n", label,
              usage.workingSetMb, usage.privateMb, agent.workingSetMb / usage.workingSetMb);
}

// A program's measurement waits at most 15 s for its window, 10 s for it to be ready, its
// settling time and 15 s for it to end.
constexpr DWORD kMeasureLimitMs = 60000;

int Run(BenchStages& stages) {
  Usage least, sameWork, agent;
  stages.Begin("layered-baseline.exe alone: its window, settled, measured and closed", kMeasureLimitMs);
  if (!Measure(L"layered-baseline.exe", L"", FindBaseline, Always, 1500, least)) {
    std::fprintf(stderr, "bench-memory: the baseline program did not run\n");
    return 1;
  }

  const DefaultAgentSettings defaults;
  // The player runs before the programs start, so they connect to it at start-up.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool ran = false;
  {
    stages.Begin("the stand-in player through COM (COM starts it when none runs)", 45000);
    ITunesApp player = ITunesApp::Create();
    player.reset();
    if (FindWindowW(L"iTunes", nullptr)) {
      ResetPlayerTitle();
      stages.Begin("layered-baseline.exe --same-work: connected, settled, measured and closed", kMeasureLimitMs);
      ran = Measure(L"layered-baseline.exe", L"--same-work", FindBaseline, PlayerWindowRenamed, 2000, sameWork);
      ResetPlayerTitle();
      stages.Begin("PlektraAgent.exe: connected, settled, measured and closed", kMeasureLimitMs);
      ran = ran && Measure(L"PlektraAgent.exe", L"", FindAgent, PlayerWindowRenamed, 2000, agent);
    }
    stages.Begin("leaving COM", 30000);
  }
  CoUninitialize();
  if (!ran) {
    std::fprintf(stderr, "bench-memory: the agent or the same-work baseline did not connect to the player\n");
    return 1;
  }
  const double ratio = agent.workingSetMb / sameWork.workingSetMb;
  std::printf("resident memory of the connected agent\n");
  std::printf("  %-38s working set %5.1f MB, private %5.1f MB\n", "PlektraAgent (connected)", agent.workingSetMb,
              agent.privateMb);
  PrintUsage("same work (COM, sink, tray, layered)", sameWork, agent);
  PrintUsage("GDI+ and one layered window", least, agent);
  std::printf("  %-38s %s\n", "target (<= 1.3x the same work):", ratio <= 1.3 ? "met" : "missed");
  return 0;
}

}  // namespace
}  // namespace plk

int main(int argc, char** argv) {
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  plk::BenchStages stages("bench-memory", smoke);
  stages.DescribeOnTimeout(plk::DescribePlayerWindows);
  stages.Exit(plk::Run(stages));
}
