#include "agent/commands/SleepTimer.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace plk {
namespace {

// A user answering the prompts: each answer may change the lines (Left/Right) before Enter or
// Escape. Everything the dialogue does is recorded.
struct FakePorts : SleepTimerPorts {
  using Answer = std::function<int32_t(const PromptRequest&)>;
  std::deque<Answer> answers;
  std::vector<std::wstring> asked;  // titles and their first line as shown
  std::vector<std::wstring> shown;
  std::vector<std::wstring> calls;
  bool running = false;
  bool connected = true;
  bool shutdownWorks = true;

  int32_t Ask(const PromptRequest& r) override {
    asked.push_back(r.title + L": " + PromptDisplayForm(r.items[0]));
    if (answers.empty()) return -1;
    Answer a = answers.front();
    answers.pop_front();
    return a(r);
  }
  void Show(const std::wstring& text) override { shown.push_back(text); }
  bool Running() const override { return running; }
  void Start(int32_t minutes) override {
    calls.push_back(L"start " + std::to_wstring(minutes));
    running = true;
  }
  void Stop() override {
    calls.push_back(L"stop");
    running = false;
  }
  bool Connected() const override { return connected; }
  void Pause() override { calls.push_back(L"pause"); }
  void QuitITunes() override { calls.push_back(L"quit iTunes"); }
  bool RequestShutdown() override {
    calls.push_back(L"shutdown");
    return shutdownWorks;
  }
};

FakePorts::Answer Enter(int32_t line) {
  return [line](const PromptRequest&) { return line; };
}
FakePorts::Answer Escape() {
  return [](const PromptRequest&) { return -1; };
}
// Moves the first line's value by `steps` (Left or Right), then Enter on line 0.
FakePorts::Answer Move(int32_t steps) {
  return [steps](const PromptRequest& r) {
    PromptItem& item = r.items[0];
    item.current = std::clamp(item.current + steps, item.min, item.max);
    return 0;
  };
}

using Texts = std::vector<std::wstring>;

TEST(SleepTimer, Dialogues) {
  struct Case {
    const char* name;
    bool running;
    std::vector<FakePorts::Answer> answers;
    Texts shown;
    Texts calls;
    int32_t minutes, action;  // kept afterwards (from 30 and 0)
  };
  const Case cases[] = {
      {"set", false, {Enter(0), Move(-10), Move(+1)}, {L"Sleep Timer Set"}, {L"start 20"}, 20, 1},
      {"reset", true, {Enter(0), Move(+5), Enter(0)}, {L"Sleep Timer Reset"}, {L"start 35"}, 35, 0},
      {"cancel while running", true, {Enter(1)}, {L"Sleep Timer Cancelled"}, {L"stop"}, 30, 0},
      {"cancel while idle shows nothing", false, {Enter(1)}, {}, {L"stop"}, 30, 0},
      {"escape at the first question", true, {Escape()}, {}, {}, 30, 0},
      {"cancel at the minutes question", true, {Enter(0), Enter(1)}, {}, {}, 30, 0},
      {"escape at the minutes question", false, {Enter(0), Escape()}, {}, {}, 30, 0},
      {"escape at the action keeps the minutes", true, {Enter(0), Move(+60), Escape()}, {}, {}, 90, 0},
      {"minutes stop at 1", false, {Enter(0), Move(-100), Enter(0)}, {L"Sleep Timer Set"}, {L"start 1"}, 1, 0},
      {"minutes stop at 120", false, {Enter(0), Move(+500), Move(+9)}, {L"Sleep Timer Set"}, {L"start 120"}, 120, 2},
  };
  for (const Case& c : cases) {
    FakePorts ports;
    ports.running = c.running;
    ports.answers.assign(c.answers.begin(), c.answers.end());
    int32_t minutes = 30, action = 0;
    RunSleepTimerCommand(ports, minutes, action);
    EXPECT_EQ(ports.shown, c.shown) << c.name;
    EXPECT_EQ(ports.calls, c.calls) << c.name;
    EXPECT_EQ(minutes, c.minutes) << c.name;
    EXPECT_EQ(action, c.action) << c.name;
  }
}

TEST(SleepTimer, QuestionsOfferTheLastAnswers) {
  FakePorts ports;
  ports.answers = {Enter(0), Move(+1), Move(+1)};
  int32_t minutes = 45, action = 1;
  RunSleepTimerCommand(ports, minutes, action);
  EXPECT_EQ(ports.asked, (Texts{L"Sleep Timer: Set", L"How many minutes?: \u00AB 45 \u00BB",
                                L"Sleep Timer Type: \u00AB Close iTunes \u00BB"}));
  EXPECT_EQ(minutes, 46);
  EXPECT_EQ(action, 2);

  ports.asked.clear();
  ports.answers = {Escape()};
  RunSleepTimerCommand(ports, minutes, action);
  EXPECT_EQ(ports.asked, (Texts{L"Sleep Timer: Reset"}));
}

TEST(SleepTimer, AnActionOutOfRangeIsOfferedAsShutdown) {
  FakePorts ports;
  ports.answers = {Enter(0), Enter(0), Enter(0)};
  int32_t minutes = 30, action = 7;
  RunSleepTimerCommand(ports, minutes, action);
  EXPECT_EQ(ports.asked.back(), L"Sleep Timer Type: \u00AB Shutdown Computer \u00BB");
  EXPECT_EQ(action, 2);
}

TEST(SleepTimer, VisualFeedbackOffChangesNothing) {
  // Every prompt answers -1 at once.
  for (bool running : {false, true}) {
    FakePorts ports;
    ports.running = running;
    int32_t minutes = 30, action = 0;
    RunSleepTimerCommand(ports, minutes, action);
    EXPECT_TRUE(ports.calls.empty());
    EXPECT_TRUE(ports.shown.empty());
    EXPECT_EQ(ports.running, running);
  }
}

TEST(SleepTimer, Expiry) {
  struct Case {
    const char* name;
    int32_t action;
    bool connected, shutdownWorks;
    Texts shown, calls;
  };
  const Case cases[] = {
      {"pause", 0, true, true, {L"Sleep Timer pausing iTunes"}, {L"pause", L"stop"}},
      {"pause, not attached", 0, false, true, {L"Sleep Timer pausing iTunes"}, {L"stop"}},
      {"close iTunes", 1, true, true, {L"Sleep Timer shutting down iTunes"}, {L"quit iTunes", L"stop"}},
      {"shutdown", 2, true, true, {L"Sleep Timer shutting down Windows"}, {L"quit iTunes", L"shutdown", L"stop"}},
      {"any other action shuts down", -3, false, true, {L"Sleep Timer shutting down Windows"},
       {L"quit iTunes", L"shutdown", L"stop"}},
      // The timer stays armed: the whole expiry comes again one period later.
      {"shutdown refused", 2, true, false, {L"Sleep Timer shutting down Windows"}, {L"quit iTunes", L"shutdown"}},
  };
  for (const Case& c : cases) {
    FakePorts ports;
    ports.running = true;
    ports.connected = c.connected;
    ports.shutdownWorks = c.shutdownWorks;
    RunSleepTimerExpiry(ports, c.action);
    EXPECT_EQ(ports.shown, c.shown) << c.name;
    EXPECT_EQ(ports.calls, c.calls) << c.name;
    EXPECT_EQ(ports.running, !c.shutdownWorks) << c.name;
  }
}

}  // namespace
}  // namespace plk
