// How much memory the agent keeps while connected to the player, next to the least program that
// does what its display does (GDI+ and one layered window with a picture, layered-baseline.exe):
// each is started beside this exe, given time to settle, and measured (working set and private
// bytes), then closed. The agent runs with its default settings (its config.xml is put aside
// meanwhile) against the stand-in player, which COM starts.
// Usage: bench-memory [--smoke] (the same run; it is short).
#include <windows.h>
#include <psapi.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "agent/player/AgentMainWindow.h"
#include "agent/player/ITunesApp.h"
#include "common/win/UniqueHandle.h"

namespace plk {
namespace {

std::wstring BesideThisExe(const wchar_t* name) {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir(path, n);
  return dir.substr(0, dir.find_last_of(L'\\') + 1) + name;
}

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

UniqueHandle Start(const std::wstring& exe) {
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
    return UniqueHandle();
  CloseHandle(info.hThread);
  return UniqueHandle(info.hProcess);
}

template <class Find>
HWND WaitForWindow(Find find, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (HWND w = find()) return w;
    if (GetTickCount() - start > timeoutMs) return nullptr;
    Sleep(50);
  }
}

// Runs a program until its window is up, it is ready and it has settled, measures it, and closes
// it.
bool Measure(const wchar_t* exeName, HWND (*find)(), bool (*ready)(), DWORD settleMs, Usage& usage) {
  UniqueHandle process = Start(BesideThisExe(exeName));
  if (!process) return false;
  HWND window = WaitForWindow(find, 15000);
  if (!window) {
    TerminateProcess(process.get(), 1);
    return false;
  }
  bool isReady = WaitForWindow([&] { return ready() ? window : nullptr; }, 10000) != nullptr;
  Sleep(settleMs);
  usage = UsageOf(process.get());
  PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.get(), 15000) != WAIT_OBJECT_0) TerminateProcess(process.get(), 1);
  return isReady;
}

HWND FindBaseline() { return FindWindowW(L"PLK_LayeredBaseline", nullptr); }
HWND FindAgent() { return FindAgentMainWindow(); }
bool Always() { return true; }
// Connected, the agent has given the player's window the track's title.
bool AgentConnected() {
  const HWND player = FindWindowW(L"iTunes", nullptr);
  wchar_t title[64] = {};
  return player && GetWindowTextW(player, title, 64) > 0 && lstrcmpW(title, L"iTunes") != 0;
}

int Run() {
  Usage baseline, agent;
  if (!Measure(L"layered-baseline.exe", FindBaseline, Always, 1500, baseline)) {
    std::fprintf(stderr, "bench-memory: the baseline program did not run\n");
    return 1;
  }

  // The agent's own settings file is put aside: it starts with the defaults it lays down.
  wchar_t appData[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
  const std::wstring config = std::wstring(appData) + L"\\Plektra\\config.xml";
  const std::wstring saved = config + L".bench-saved";
  const bool hadConfig = MoveFileExW(config.c_str(), saved.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;

  // The player runs before the agent starts, so the agent connects to it at start-up.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool ran = false;
  {
    ITunesApp player = ITunesApp::Create();
    player.reset();
    if (player || FindWindowW(L"iTunes", nullptr)) ran = Measure(L"PlektraAgent.exe", FindAgent, AgentConnected, 2000, agent);
  }
  CoUninitialize();

  DeleteFileW(config.c_str());
  if (hadConfig) MoveFileExW(saved.c_str(), config.c_str(), MOVEFILE_REPLACE_EXISTING);
  if (!ran) {
    std::fprintf(stderr, "bench-memory: the agent did not connect to the player\n");
    return 1;
  }
  const double ratio = agent.workingSetMb / baseline.workingSetMb;
  std::printf("resident memory, connected agent against GDI+ and one layered window\n");
  std::printf("  PlektraAgent (connected):       working set %.1f MB, private %.1f MB\n", agent.workingSetMb,
              agent.privateMb);
  std::printf("  layered-baseline:               working set %.1f MB, private %.1f MB\n", baseline.workingSetMb,
              baseline.privateMb);
  std::printf("  ratio (working set):            %.2f\n", ratio);
  std::printf("  target (<= 1.4x the baseline):  %s\n", ratio <= 1.4 ? "met" : "missed");
  return 0;
}

}  // namespace
}  // namespace plk

int main(int, char**) { return plk::Run(); }
