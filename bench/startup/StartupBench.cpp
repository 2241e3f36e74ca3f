// How long the agent takes from its start to its main window, to its tray icon and to connected
// with the player's window renamed, each beside a program doing the same work in the same order
// (layered-baseline.exe --same-work: a window, a tray icon, then COM connected with an event sink
// and the player's window given the track's name). Before every start the stand-in player is
// started anew, untimed; the agent runs with the defaults it lays down. Each program runs after
// one untimed run of it; the figures are milliseconds from CreateProcess.
// Usage: bench-startup [--smoke] [--runs N]   (default 10 runs; smoke: 2, no target)
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "agent/player/AgentMainWindow.h"
#include "agent/player/ITunesApp.h"
#include "bench/BenchProcess.h"
#include "bench/BenchStages.h"
#include "bench/BenchTiming.h"

namespace plk {
namespace {

HWND FindBaseline() { return FindWindowW(L"PLK_LayeredBaseline", nullptr); }

// The notification area answers a modify request without changes only for an icon it holds.
bool HasTrayIcon(HWND window) {
  NOTIFYICONDATAW record{};
  record.cbSize = NOTIFYICONDATAW_V3_SIZE;
  record.hWnd = window;
  record.uID = 0;
  return Shell_NotifyIconW(NIM_MODIFY, &record) != FALSE;
}

struct Program {
  const char* label;
  const wchar_t* exe;
  const wchar_t* arguments;
  HWND (*find)();
  std::vector<double> window, tray, connected;
};

// The player started anew through COM, as a user's player that no client has used yet. Every
// program then meets a running player: the agent quits the player when it is closed (WM_CLOSE
// quits iTunes whatever the settings say), and a program started after that would be timed with
// COM starting the player, about a second under Wine, which looks for a starting server's class
// object once a second.
bool FreshPlayer() {
  if (FindWindowW(L"iTunes", nullptr)) {
    if (ITunesApp player = ITunesApp::Create()) player.Quit();
    if (!WaitFor([] { return FindWindowW(L"iTunes", nullptr) == nullptr; }, 10000)) return false;
  }
  ITunesApp::Create().reset();  // COM starts the stand-in, which stays after
  return WaitFor([] { return FindWindowW(L"iTunes", nullptr) != nullptr; }, 10000);
}

// One start of the program, timed to each stage; false when a stage is not reached in time.
bool StartOnce(Program& program, bool record, BenchStages& stages, int run) {
  const std::string name = std::string(program.label) + (run < 0 ? " (untimed run)" : " run " + std::to_string(run + 1));
  // At most 10 s for the last player to go, COM's 30 s for the new one, 10 s for its window.
  stages.Begin("the stand-in player quit and started anew through COM, before " + name, 60000);
  if (!FreshPlayer()) return false;
  // At most 15 s to the tray icon and the connection, and 15 s for the program to end.
  stages.Begin(name + ": its main window, tray icon and connection, then its end", 40000);
  const double start = NowMs();
  UniqueHandle process = StartBeside(program.exe, program.arguments);
  if (!process) return false;
  HWND window = nullptr;
  double windowAt = 0, trayAt = 0, connectedAt = 0;
  WaitFor(
      [&] {
        if (!window && (window = program.find()) != nullptr) windowAt = NowMs();
        if (window && !trayAt && HasTrayIcon(window)) trayAt = NowMs();
        if (!connectedAt && PlayerWindowRenamed()) connectedAt = NowMs();
        return trayAt && connectedAt;
      },
      15000, 1);
  if (window) {
    CloseAndWait(process.get(), window);
  } else {
    TerminateProcess(process.get(), 1);
  }
  if (!trayAt || !connectedAt) return false;
  if (record) {
    program.window.push_back(windowAt - start);
    program.tray.push_back(trayAt - start);
    program.connected.push_back(connectedAt - start);
  }
  return true;
}

void PrintStage(const char* stage, const std::vector<double>& agent, const std::vector<double>& baseline) {
  std::printf("  %-22s agent %s; same work %s; ratio %.2f\n", stage, MedianAndRange(agent).c_str(),
              MedianAndRange(baseline).c_str(), Median(agent) / Median(baseline));
}

int Run(int runs, bool smoke, BenchStages& stages) {
  const DefaultAgentSettings defaults;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  Program agent{"PlektraAgent", L"PlektraAgent.exe", L"", FindAgentMainWindow, {}, {}, {}};
  Program baseline{"same work", L"layered-baseline.exe", L"--same-work", FindBaseline, {}, {}, {}};
  for (Program* program : {&baseline, &agent}) {
    for (int i = -1; i < runs; ++i) {
      if (!StartOnce(*program, i >= 0, stages, i)) {
        std::fprintf(stderr, "bench-startup: %s did not reach its tray icon and connection\n", program->label);
        CoUninitialize();
        return 1;
      }
    }
  }
  stages.Begin("leaving COM", 30000);
  CoUninitialize();
  std::printf("start-up from CreateProcess, ms (median (range) of %d runs)\n", runs);
  PrintStage("to main window:", agent.window, baseline.window);
  PrintStage("to tray icon:", agent.tray, baseline.tray);
  PrintStage("to connected, renamed:", agent.connected, baseline.connected);
  if (!smoke) {
    const double ratio = Median(agent.connected) / Median(baseline.connected);
    std::printf("  target (connected and renamed <= 1.1x the same work): %s\n", ratio <= 1.1 ? "met" : "missed");
  }
  return 0;
}

}  // namespace
}  // namespace plk

int main(int argc, char** argv) {
  bool smoke = false;
  int runs = 10;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--smoke") == 0) {
      smoke = true;
      runs = 2;
    } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    }
  }
  plk::BenchStages stages("bench-startup", smoke);
  stages.DescribeOnTimeout(plk::DescribePlayerWindows);
  stages.Exit(plk::Run(runs, smoke, stages));
}
