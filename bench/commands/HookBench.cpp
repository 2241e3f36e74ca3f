// The keyboard hook's own time per key event: the work the hook does for each event before it
// answers Windows (the key rules, the post of a command to the agent's window, the request for
// the masking keys), on the events of a typing user mixed with presses of combinations the agent
// took over. Windows drops a low-level hook that answers slower than its time-out, so the worst
// case matters as much as the median.
// Usage: bench-hook [--smoke] (a few thousand events only, to see that it runs).
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "agent/commands/ShortcutHook.h"
#include "bench/BenchStages.h"
#include "bench/BenchTiming.h"
#include "common/CommandTable.h"
#include "common/win/MessageOnlyWindow.h"

namespace plk {
namespace {

struct Press {
  DWORD vk;
  bool up;
};

// One round: Win + Right held for a repeat (the agent's), then keys of nobody's: a letter,
// Shift + a letter, Win + a letter the agent does not have.
const Press kRound[] = {
    {VK_LWIN, false}, {VK_RIGHT, false}, {VK_RIGHT, false}, {VK_RIGHT, true}, {VK_LWIN, true},
    {'K', false},     {'K', true},       {VK_LSHIFT, false}, {'A', false},    {'A', true},
    {VK_LSHIFT, true}, {VK_LWIN, false}, {'B', false},      {'B', true},      {VK_LWIN, true},
};

// Empties the queue as the agent's window would, and takes the mask request as the hook does
// (without sending the key).
void Drain(HookedKeyEvents& events) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  events.TakeMaskRequest();
}

// The sample below which `share` of them lie.
double Quantile(std::vector<double> samples, double share) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[std::min(samples.size() - 1, static_cast<size_t>(share * samples.size()))];
}

void Report(const char* what, const std::vector<double>& ms) {
  const double median = Median(ms) * 1000, worst = Quantile(ms, 1.0) * 1000;
  std::printf("%s, %zu events\n", what, ms.size());
  std::printf("  median %.2f us (target <= 20: %s), 99.9%% below %.1f us, worst %.1f us (target <= 1000: %s)\n",
              median, median <= 20 ? "met" : "missed", Quantile(ms, 0.999) * 1000, worst,
              worst <= 1000 ? "met" : "missed");
}

int Run(bool smoke, BenchStages& stages) {
  stages.Begin("the hook's key events, handled in a loop", smoke ? 60000 : 240000);
  MessageOnlyWindow agent(L"PLK bench agent");
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  // The defaults the shell holds, as the agent hands them to the hook.
  std::vector<TakenOverShortcut> shortcuts;
  for (int slot = 0; slot < kCommandCount; ++slot) {
    const CommandInfo& command = CommandAtSlot(slot);
    if (command.defaultBinding.key != 0) shortcuts.push_back({command.id, command.defaultBinding});
  }
  HookedKeyEvents events(agent.get(), shortcuts);

  const size_t total = smoke ? 3000 : 150000;
  std::vector<double> ours, others;
  ours.reserve(total);
  others.reserve(total);
  size_t commands = 0;
  KBDLLHOOKSTRUCT event{};
  for (size_t n = 0; n < total; ++n) {
    const Press& press = kRound[n % (sizeof kRound / sizeof kRound[0])];
    event.vkCode = press.vk;
    event.flags = press.up ? LLKHF_UP : 0;
    event.time = GetTickCount();
    const double start = NowMs();
    const bool swallowed = events.Handle(event, GetTickCount());
    const double took = NowMs() - start;
    (swallowed ? ours : others).push_back(took);
    if (swallowed && !press.up) ++commands;
    // The hook thread sends the masking keys at once, and the agent's window takes its command.
    Drain(events);
  }
  Drain(events);
  Report("the agent's combinations (swallowed, the command posted)", ours);
  Report("everybody else's keys (passed on)", others);
  std::printf("  commands posted: %zu\n", commands);
  return ours.empty() || others.empty() ? 1 : 0;
}

}  // namespace
}  // namespace plk

int main(int argc, char** argv) {
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  plk::BenchStages stages("bench-hook", smoke);
  stages.Exit(plk::Run(smoke, stages));
}
