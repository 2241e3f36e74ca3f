// Hotkey to iTunes: from WM_HOTKEY arriving at the agent's window to the stand-in player receiving
// the command's call (NextTrack, the SoundVolume write), through the dispatcher and the player
// bridge, next to a bare client in the same run that makes the same calls with raw IDispatch
// (DISPIDs looked up once). The player stamps each call's arrival on the system's performance
// clock (`--ctl log times`), the same clock the bench reads, so the figures end where the player
// has the call, not where its answer is back.
// Then a key press to the player's NextTrack call, from the moment the keys are sent, through a
// hotkey registered with RegisterHotKey beside the same command through the low-level keyboard
// hook that takes over the combinations Windows holds (told to take the bench's injected keys,
// since a program can inject but not type), each half with only its own path in place.
// Then what the installed hook costs the rest of the system: a key of nobody's to another
// thread's focused window, with the hook installed and without it.
// Then a held Win+Up: 20 presses posted 30 ms apart, as the system repeats a held key. Every press
// must reach the player, and the last volume must be on the display soon after its write returns.
// Usage: bench-commands [--smoke] (a few rounds only, to see that it runs).
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include "agent/commands/DispatchCommand.h"
#include "agent/commands/ShortcutHook.h"
#include "agent/commands/VolumeBar.h"
#include "agent/osd/OsdWindow.h"
#include "agent/player/CITunesCOM.h"
#include "agent/shell/BridgeDisplayOnOsd.h"
#include "bench/BenchProcess.h"
#include "bench/BenchStages.h"
#include "bench/BenchTiming.h"
#include "bench/MessagePump.h"
#include "bench/StandinPlayer.h"
#include "common/DiagnosticsLog.h"
#include "common/Settings.h"
#include "common/win/GdiplusSession.h"
#include "tools/itunes-standin/ControlChannel.h"
#include "tools/itunes-standin/TimedCalls.h"

namespace plk {
namespace {

// --- the player's control channel, answers included -----------------------------------------

standin::ControlChannel g_player;

// When the player received the first call logged since the last clear whose line starts with
// `head` ("call app.NextTrack"), or 0.
double ArrivalOf(const wchar_t* head) {
  if (!g_player.Send(L"log times")) return 0;
  for (const standin::TimedCall& call : standin::ReadTimedCalls(g_player.Answer()))
    if (StartsWith(call, head)) return call.arrivedMs;
  return 0;
}

// --- the agent's side: a main window whose WM_HOTKEY goes to the dispatcher ------------------

struct AgentSide {
  CITunesCOM* bridge = nullptr;
  Settings settings{};
  NavigationGuard navigation;
  HWND window = nullptr;
  std::vector<double> arrivals;    // when each WM_HOTKEY reached the window
  std::vector<double> dispatched;  // when its command was done
} g_agent;

LRESULT CALLBACK AgentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_HOTKEY) {
    g_agent.arrivals.push_back(NowMs());
    CommandContext context;
    context.mainWindow = h;
    context.bridge = g_agent.bridge;
    context.settings = &g_agent.settings;
    context.navigation = &g_agent.navigation;
    DispatchCommand(context, static_cast<int>(w));
    g_agent.dispatched.push_back(NowMs());
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

HWND CreateAgentWindow() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = AgentProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"PLK_CommandBenchAgent";
  RegisterClassW(&wc);
  return CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                         wc.hInstance, nullptr);
}

// --- the bare client -----------------------------------------------------------------------

class BareClient {
 public:
  bool Start() {
    if (FAILED(CoCreateInstance(kCLSID_iTunesApp, nullptr, CLSCTX_LOCAL_SERVER, __uuidof(IiTunes),
                                reinterpret_cast<void**>(&app_))))
      return false;
    next_ = Id(L"NextTrack");
    volume_ = Id(L"SoundVolume");
    mute_ = Id(L"Mute");
    return next_ != DISPID_UNKNOWN && volume_ != DISPID_UNKNOWN && mute_ != DISPID_UNKNOWN;
  }
  void Stop() {
    if (app_) app_->Release();
    app_ = nullptr;
  }
  void NextTrack() { Call(next_, DISPATCH_METHOD, nullptr); }
  // What the volume command asks of the player: the mute flag, the volume, then the write.
  void VolumeUp(int step) {
    VARIANT v;
    VariantInit(&v);
    Call(mute_, DISPATCH_PROPERTYGET, nullptr, &v);
    VariantClear(&v);
    Call(volume_, DISPATCH_PROPERTYGET, nullptr, &v);
    const long volume = v.vt == VT_I4 ? v.lVal : 0;
    VariantClear(&v);
    WriteVolume(volume + step);
  }
  void WriteVolume(long volume) {
    VARIANT arg;
    VariantInit(&arg);
    arg.vt = VT_I4;
    arg.lVal = volume;
    Call(volume_, DISPATCH_PROPERTYPUT, &arg);
  }

 private:
  DISPID Id(const wchar_t* name) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    app_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    return id;
  }
  void Call(DISPID id, WORD kind, VARIANT* arg, VARIANT* result = nullptr) {
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{arg, kind == DISPATCH_PROPERTYPUT ? &named : nullptr, arg ? 1u : 0u,
                      kind == DISPATCH_PROPERTYPUT ? 1u : 0u};
    VARIANT ignored;
    VariantInit(&ignored);
    app_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &params, result ? result : &ignored, nullptr, nullptr);
    VariantClear(&ignored);
  }

  IDispatch* app_ = nullptr;
  DISPID next_ = DISPID_UNKNOWN, volume_ = DISPID_UNKNOWN, mute_ = DISPID_UNKNOWN;
};

// One press through the agent's window: the time from WM_HOTKEY arriving to the player having
// the call whose log line starts with `head`; -1 when the command never ran.
double ThroughDispatcher(int commandId, const wchar_t* head) {
  g_player.Send(L"log clear");
  g_agent.navigation.Open();  // each press stands alone
  const size_t before = g_agent.arrivals.size();
  const double start = NowMs();
  PostMessageW(g_agent.window, WM_HOTKEY, commandId, 0);
  if (!PumpWhile([&] { return g_agent.dispatched.size() == before; }, start, 5000)) return -1;
  const double arrived = ArrivalOf(head);
  return arrived ? arrived - g_agent.arrivals[before] : -1;
}

// Ctrl + Alt + Shift + the key, pressed and released with SendInput: the time from sending to the
// player having the call whose log line starts with `head`; -1 when the command never ran.
double ThroughKeys(WORD key, const wchar_t* head) {
  g_player.Send(L"log clear");
  g_agent.navigation.Open();
  const size_t before = g_agent.dispatched.size();
  const WORD keys[] = {VK_CONTROL, VK_MENU, VK_SHIFT, key};
  INPUT inputs[8] = {};
  for (int i = 0; i < 4; ++i) {
    inputs[i].type = inputs[7 - i].type = INPUT_KEYBOARD;
    inputs[i].ki.wVk = inputs[7 - i].ki.wVk = keys[i];
    inputs[7 - i].ki.dwFlags = KEYEVENTF_KEYUP;
  }
  const double start = NowMs();
  SendInput(8, inputs, sizeof(INPUT));
  if (!PumpWhile([&] { return g_agent.dispatched.size() == before; }, start, 2000)) return -1;
  const double arrived = ArrivalOf(head);
  return arrived ? arrived - start : -1;
}

template <class Call>
double ThroughBareClient(Call call, const wchar_t* head) {
  g_player.Send(L"log clear");
  const double start = NowMs();
  call();
  const double arrived = ArrivalOf(head);
  return arrived ? arrived - start : -1;
}

std::wstring LastDisplayText(const std::wstring& logPath) {
  std::FILE* f = _wfopen(logPath.c_str(), L"rb");
  if (!f) return L"";
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  std::fclose(f);
  const std::string shown = " osd: osd-shown [info] ";
  const size_t at = text.rfind(shown);
  if (at == std::string::npos) return L"";
  const size_t from = at + shown.size();
  const size_t end = text.find(" (at ", from);
  const std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
  return std::wstring(line.begin(), line.end());  // the bar is ASCII
}

void Report(const char* what, const std::vector<double>& dispatched, const std::vector<double>& bare) {
  const double d = Median(dispatched), b = Median(bare);
  std::printf("%s, %zu presses\n", what, dispatched.size());
  std::printf("  hotkey -> dispatcher -> bridge:  median %.3f ms\n", d);
  std::printf("  bare client (raw IDispatch):    median %.3f ms\n", b);
  std::printf("  ratio:                          %.2f (target <= 1.2: %s)\n", b > 0 ? d / b : 0.0,
              b > 0 && d / b <= 1.2 ? "met" : "missed");
}

// A window of another thread, focused, that notes when an F15 press reaches it: a program of
// someone else's typing while the agent's hook is (or is not) installed.
class OtherWindow {
 public:
  ~OtherWindow() {
    if (thread_.joinable()) {
      if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
      thread_.join();
    }
  }
  bool Start() {
    thread_ = std::thread([this] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"PLK_BenchOtherProgram";
      RegisterClassW(&wc);
      const HWND window = CreateWindowExW(0, wc.lpszClassName, L"other", WS_POPUP | WS_VISIBLE, 10, 10, 120, 80,
                                          nullptr, nullptr, wc.hInstance, nullptr);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
      SetForegroundWindow(window);
      SetFocus(window);
      window_ = window;
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_F15) arrived_ = NowMs();
        DispatchMessageW(&msg);
      }
    });
    if (!WaitFor([this] { return window_.load() != nullptr; }, 5000)) return false;
    return WaitFor([this] { return GetForegroundWindow() == window_.load(); }, 3000) || KeyTime() >= 0;
  }
  // From sending F15 (down and up) to the other window's thread taking its WM_KEYDOWN; -1 when
  // it never came.
  double KeyTime() {
    arrived_ = 0;
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = VK_F15;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    const double start = NowMs();
    SendInput(2, inputs, sizeof(INPUT));
    if (!PumpWhile([this] { return arrived_.load() == 0; }, start, 1000)) return -1;
    return arrived_.load() - start;
  }

 private:
  static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_CLOSE) {
      DestroyWindow(h);
      return 0;
    }
    if (m == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(h, m, w, l);
  }
  std::thread thread_;
  std::atomic<HWND> window_{nullptr};
  std::atomic<double> arrived_{0};
};

int Run(bool smoke, BenchStages& stages) {
  stages.Begin("the COM apartment, GDI+ and the display window on its thread", 20000);
  CITunesCOM bridge;  // first: it makes this thread the COM apartment
  GdiplusSession gdiplus;
  OsdWindow osd;
  osd.StartThread(true);
  if (!osd.WaitForWindow(5000)) {
    std::fprintf(stderr, "bench-commands: the display window did not appear\n");
    return 1;
  }
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  const std::wstring logPath = std::wstring(temp) + L"plk_bench_commands.log";
  DeleteFileW(logPath.c_str());
  OpenDiagnosticsLog(logPath);

  SetDefaultSettings(g_agent.settings);
  g_agent.settings.OSDFadeEffects = false;  // the bar replaces itself at once, as a held key needs
  osd.SetSettings(g_agent.settings);
  bridge.UseSettings(g_agent.settings);
  bridge.ShowOn(BridgeDisplayOnOsd(osd));
  g_agent.bridge = &bridge;
  g_agent.navigation.Open();
  g_agent.window = CreateAgentWindow();

  if (!ConnectToPlayingStandin(bridge, g_player, stages)) {
    std::fprintf(stderr, "bench-commands: no stand-in player to connect to\n");
    return 1;
  }
  stages.Begin("the bare client's connection to the player and its DISPIDs", 45000);
  BareClient bare;
  if (!bare.Start()) {
    std::fprintf(stderr, "bench-commands: the bare client could not reach the player\n");
    return 1;
  }
  PumpFor(300);

  const int rounds = smoke ? 3 : 60;
  const int warmUp = smoke ? 1 : 5;
  std::vector<double> nextDispatched, nextBare, volumeDispatched, volumeBare, writeBare;
  int lost = 0;
  // A round is two skips and three volume writes, each with its control requests.
  stages.Begin("NextTrack and VolumeUp through the dispatcher and the bare client",
               static_cast<DWORD>(warmUp + rounds) * 3000 + 30000);
  for (int i = 0; i < warmUp + rounds; ++i) {
    const bool keep = i >= warmUp;
    const double viaDispatch = ThroughDispatcher(static_cast<int>(CommandId::NextTrack), L"call app.NextTrack");
    PumpFor(30);  // the track change the skip set off is handled
    const double viaBare = ThroughBareClient([&] { bare.NextTrack(); }, L"call app.NextTrack");
    PumpFor(30);
    g_player.Send(L"volume 50");
    const double volumeViaDispatch =
        ThroughDispatcher(static_cast<int>(CommandId::VolumeUp), L"put app.SoundVolume");
    g_player.Send(L"volume 50");
    const double volumeViaBare = ThroughBareClient([&] { bare.VolumeUp(5); }, L"put app.SoundVolume");
    const double writeAlone = ThroughBareClient([&] { bare.WriteVolume(55); }, L"put app.SoundVolume");
    if (viaDispatch < 0 || viaBare < 0 || volumeViaDispatch < 0 || volumeViaBare < 0 || writeAlone < 0) {
      ++lost;
      continue;
    }
    if (!keep) continue;
    nextDispatched.push_back(viaDispatch);
    nextBare.push_back(viaBare);
    volumeDispatched.push_back(volumeViaDispatch);
    volumeBare.push_back(volumeViaBare);
    writeBare.push_back(writeAlone);
  }

  // A key press through RegisterHotKey (no hook installed) and through the keyboard hook (no
  // hotkey registered), in alternating blocks so that both meet the same load.
  stages.Begin("key presses through RegisterHotKey and the keyboard hook",
               static_cast<DWORD>(warmUp + rounds) * 5000 + 20000);
  const UINT kMods = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
  const int nextId = static_cast<int>(CommandId::NextTrack);
  const std::vector<TakenOverShortcut> taken = {{CommandId::NextTrack, {VK_F14, static_cast<int32_t>(kMods)}}};
  std::vector<double> keyRegistered, keyHooked;
  int keysLost = 0;
  bool registered = true, hooked = true;
  const int keyBlocks = 4;
  const int perKeyBlock = (warmUp + rounds + keyBlocks - 1) / keyBlocks;
  for (int block = 0; registered && hooked && block < keyBlocks; ++block) {
    registered = RegisterHotKey(g_agent.window, nextId, kMods, VK_F13) != FALSE;
    for (int i = 0; registered && i < perKeyBlock; ++i) {
      const double via = ThroughKeys(VK_F13, L"call app.NextTrack");
      PumpFor(30);
      if (via < 0) ++keysLost;
      else if (block > 0 || i >= warmUp) keyRegistered.push_back(via);
    }
    UnregisterHotKey(g_agent.window, nextId);
    ShortcutHook hook;
    hooked = hook.Start(g_agent.window, taken, true);
    for (int i = 0; hooked && i < perKeyBlock; ++i) {
      const double via = ThroughKeys(VK_F14, L"call app.NextTrack");
      PumpFor(30);
      if (via < 0) ++keysLost;
      else if (block > 0 || i >= warmUp) keyHooked.push_back(via);
    }
    hook.Stop();
  }

  // What the hook costs everyone else: a key of nobody's, sent to another thread's focused
  // window, with the hook installed and without it, in alternating blocks.
  stages.Begin("another window's key with the keyboard hook installed and without it",
               static_cast<DWORD>(warmUp + rounds) * 3000 + 20000);
  std::vector<double> otherWithout, otherWith;
  int otherLost = 0;
  {
    OtherWindow other;
    const bool focused = other.Start();
    for (int block = 0; focused && block < keyBlocks; ++block) {
      for (int withHook = 0; withHook < 2; ++withHook) {
        ShortcutHook hook;
        if (withHook && !hook.Start(g_agent.window, taken, true)) break;
        for (int i = 0; i < perKeyBlock; ++i) {
          const double via = other.KeyTime();
          PumpFor(5);
          if (via < 0) ++otherLost;
          else if (block > 0 || i >= warmUp) (withHook ? otherWith : otherWithout).push_back(via);
        }
        hook.Stop();
      }
    }
  }

  // A held Win+Up: 20 presses posted 30 ms apart from another thread, as the system repeats a key.
  stages.Begin("a held Win+Up: 20 presses 30 ms apart, each to the player's volume write", 40000);
  g_player.Send(L"volume 0");
  g_player.Send(L"mute off");
  g_player.Send(L"log clear");
  PumpFor(50);
  const size_t firstPress = g_agent.arrivals.size();
  std::atomic<bool> posted{false};
  std::thread keyboard([&] {
    for (int i = 0; i < 20; ++i) {
      PostMessageW(g_agent.window, WM_HOTKEY, static_cast<WPARAM>(CommandId::VolumeUp), 0);
      Sleep(30);
    }
    posted = true;
  });
  // Presses that never ran show in the figures: the writes that reached the player.
  const double heldStart = NowMs();
  PumpWhile([&] { return !posted || g_agent.dispatched.size() < firstPress + 20; }, heldStart, 20000);
  keyboard.join();
  g_player.Send(L"log times");
  int writes = 0;
  double lastWriteArrived = 0;
  for (const standin::TimedCall& call : standin::ReadTimedCalls(g_player.Answer()))
    if (StartsWith(call, L"put app.SoundVolume")) {
      ++writes;
      lastWriteArrived = call.arrivedMs;
    }
  g_player.Send(L"state");
  const bool atHundred = g_player.Answer().find(L"\nvolume=100\n") != std::wstring::npos;
  const double shownAt = g_agent.dispatched.empty() ? 0 : g_agent.dispatched.back();
  const std::wstring shown = LastDisplayText(logPath);

  stages.Begin("letting go of the player and ending the display's thread", 30000);
  bare.Stop();
  bridge.Disconnect();
  osd.StopThread();
  CloseDiagnosticsLog();
  DeleteFileW(logPath.c_str());

  if (nextDispatched.empty()) {
    std::fprintf(stderr, "bench-commands: no call reached the player (%d rounds lost)\n", lost);
    return 1;
  }
  Report("NextTrack: WM_HOTKEY -> the player has the call", nextDispatched, nextBare);
  Report("VolumeUp: WM_HOTKEY -> the player has the SoundVolume write (Mute and SoundVolume read first)",
         volumeDispatched, volumeBare);
  std::printf("  bare client, the write alone:   median %.3f ms\n", Median(writeBare));
  if (lost) std::printf("  rounds lost:                    %d\n", lost);
  const double viaHook = Median(keyHooked), viaRegistered = Median(keyRegistered);
  std::printf("NextTrack: keys sent -> the player has the call, %zu presses each\n", keyHooked.size());
  if (!registered || !hooked) std::printf("  no measurement: the hotkey or the hook was refused\n");
  std::printf("  through RegisterHotKey:         median %.3f ms\n", viaRegistered);
  std::printf("  through the keyboard hook:      median %.3f ms\n", viaHook);
  std::printf("  ratio:                          %.2f (target <= 1.1: %s)\n",
              viaRegistered > 0 ? viaHook / viaRegistered : 0.0,
              viaRegistered > 0 && viaHook / viaRegistered <= 1.1 ? "met" : "missed");
  if (keysLost) std::printf("  presses lost:                   %d\n", keysLost);
  std::printf("another program's key (F15): keys sent -> its window has WM_KEYDOWN, %zu presses each\n",
              otherWith.size());
  if (otherWith.empty() || otherWithout.empty()) {
    std::printf("  no measurement: the other window did not get the keys (%d lost)\n", otherLost);
  } else {
    const double with = Median(otherWith), without = Median(otherWithout);
    std::printf("  without the hook:               %s\n", MedianAndRange(otherWithout).c_str());
    std::printf("  with the hook installed:        %s\n", MedianAndRange(otherWith).c_str());
    std::printf("  the hook's cost per key:        %.3f ms (ratio %.2f)\n", with - without,
                without > 0 ? with / without : 0.0);
    if (otherLost) std::printf("  presses lost:                   %d\n", otherLost);
  }
  std::printf("held Win+Up, 20 presses 30 ms apart from volume 0\n");
  std::printf("  writes that reached the player: %d of 20, volume now %s\n", writes, atHundred ? "100" : "not 100");
  std::printf("  last write -> its bar shown:    %.3f ms (target <= 16.7: %s)\n", shownAt - lastWriteArrived,
              shownAt - lastWriteArrived <= 16.7 ? "met" : "missed");
  std::printf("  display shows the last volume:  %s\n", shown == VolumeText(100) ? "yes" : "no");
  const bool held = writes == 20 && atHundred && shown == VolumeText(100);
  stages.Begin("leaving COM and GDI+", 30000);
  return held && !keyHooked.empty() ? 0 : 1;
}

}  // namespace
}  // namespace plk

int main(int argc, char** argv) {
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  plk::BenchStages stages("bench-commands", smoke);
  stages.DescribeOnTimeout(plk::DescribePlayerWindows);
  stages.Exit(plk::Run(smoke, stages));
}
