#include "agent/commands/PromptCommands.h"

#include <array>

#include "agent/commands/CommandFunctions.h"
#include "agent/commands/RatingSteps.h"
#include "agent/commands/SleepTimer.h"
#include "agent/commands/TagEditor.h"
#include "agent/osd/InputPrompt.h"
#include "agent/osd/OsdWindow.h"
#include "agent/player/CITunesCOM.h"
#include "agent/player/PlayerThread.h"
#include "common/CommandTable.h"
#include "common/DiagnosticsLog.h"
#include "common/win/SystemError.h"
#include "common/win/WindowTimer.h"
#include "common/win/UniqueHandle.h"

namespace plk {

namespace {

class AgentSleepTimerPorts : public SleepTimerPorts {
 public:
  explicit AgentSleepTimerPorts(PromptCommandContext& c) : c_(c) {}
  int32_t Ask(const PromptRequest& request) override { return c_.prompt->Ask(request); }
  void Show(const std::wstring& text) override {
    if (c_.osd) c_.osd->Show(text, false);
  }
  bool Running() const override { return c_.sleepCountdown && c_.sleepCountdown->Running(); }
  void Start(int32_t minutes) override { StartSleepTimer(c_, minutes); }
  void Stop() override { StopSleepTimer(c_); }
  bool Connected() const override { return c_.player && c_.player->View().attached; }
  void Pause() override {
    if (c_.player && !c_.player->Post([](CITunesCOM& bridge) {
          if (bridge.Attached()) bridge.Exclusively([&] { bridge.ITunes().Pause(); });
        }))
      LogEvent(LogLevel::Warning, "sleep", "sleep-pause-not-sent", L"the pause was not handed to iTunes: too much waits for it");
  }
  void QuitITunes() override {
    // The tray follows once the player thread has let go (its announced state).
    if (c_.player && !c_.player->Post([](CITunesCOM& bridge) { bridge.QuitiTunes(); }, true))
      LogEvent(LogLevel::Warning, "sleep", "sleep-quit-not-sent", L"the quit was not handed to iTunes: too much waits for it");
  }
  bool RequestShutdown() override {
    const bool done = c_.requestShutdown ? c_.requestShutdown() : RequestSystemShutdown();
    if (done)
      LogEvent(LogLevel::Info, "sleep", "shutdown-requested", L"");
    else
      LogEvent(LogLevel::Warning, "sleep", "shutdown-retry", L"the shutdown request failed; again one period later");
    return done;
  }

 private:
  PromptCommandContext& c_;
};

class AgentTagEditorPorts : public TagEditorPorts {
 public:
  explicit AgentTagEditorPorts(PromptCommandContext& c) : c_(c) {}
  int32_t Ask(const PromptRequest& request) override { return c_.prompt->Ask(request); }
  bool ConfirmDelete() override {
    // The box's own loop runs hotkeys: they act on the track that plays now.
    int answer = IDNO;
    c_.bridge->WhileUserAnswers(
        [&] { answer = MessageBoxW(c_.prompt->Window(), L"Delete tag?", L"Remove Tag", MB_YESNO | MB_SETFOREGROUND); },
        true);
    return answer == IDYES;
  }
  std::wstring MarkTrack() override { return c_.bridge->CurrentTrackMark(); }
  bool IsCurrentTrack(const std::wstring& mark) override {
    const bool same = c_.bridge->CurrentTrackMark() == mark;
    if (!same) LogEvent(LogLevel::Info, "tags", "tags-not-written-track-changed", L"the track changed meanwhile; nothing is written");
    return same;
  }
  void WriteTagEdit(const TagEdit& edit) override { c_.bridge->WriteTags(edit); }

 private:
  PromptCommandContext& c_;
};

// A second prompt command while a prompt or a command's box is up is dropped: prompts never nest.
bool PromptFree(PromptCommandContext& c, CommandId id) {
  if (!c.prompt->Busy()) return true;
  LogEvent(LogLevel::Info, "command", "command-dropped-prompt-up", FormatText(L"%hs: dropped, a prompt is up", CommandWithId(id).configKey));
  return false;
}

void SetRatingByPrompt(PromptCommandContext& c) {
  PromptItem item;
  item.kind = kPromptChoice;
  item.options = RatingPromptOptions().data();
  item.min = 0;
  item.max = 10;
  item.current = RatingPromptIndex(c.bridge->Snapshot().rating);
  if (c.prompt->Ask({L"Set Track Rating", &item, 1, 0}) < 0) return;
  SetTrackRating(*c.bridge, item.current * 10);
}

template <int stars>
void RateStars(PromptCommandContext& c) {
  SetTrackRating(*c.bridge, StarsRating(stars));
}

void ShowRating(PromptCommandContext& c) { c.bridge->ShowExpanded(L"Current Rating:\n%rating%"); }

void StepRatingUp(PromptCommandContext& c) { SetTrackRating(*c.bridge, RatingStepUp(c.bridge->Snapshot().rating)); }

void StepRatingDown(PromptCommandContext& c) {
  SetTrackRating(*c.bridge, RatingStepDown(c.bridge->Snapshot().rating));
}

void SleepTimerByPrompt(PromptCommandContext& c) {
  AgentSleepTimerPorts ports(c);
  RunSleepTimerCommand(ports, c.settings->SleepTimerMinutes, c.settings->SleepTimerAction);
}

void EditTagsByPrompt(PromptCommandContext& c) {
  AgentTagEditorPorts ports(c);
  c.bridge->EditTags([&](std::vector<std::wstring>& tags) { RunTagEditor(ports, tags); });
}

using PromptRun = void (*)(PromptCommandContext&);

// The function of every command whose row says it runs with the prompt (Prompt::Context or
// Prompt::Asks), by id.
constexpr CommandFunction<PromptRun> kPromptFunctions[] = {
    {CommandId::RateZero, RateStars<0>},
    {CommandId::RateOne, RateStars<1>},
    {CommandId::RateTwo, RateStars<2>},
    {CommandId::RateThree, RateStars<3>},
    {CommandId::RateFour, RateStars<4>},
    {CommandId::RateFive, RateStars<5>},
    {CommandId::ShowRate, ShowRating},
    {CommandId::RatingInc, StepRatingUp},
    {CommandId::RatingDec, StepRatingDown},
    {CommandId::SetRating, SetRatingByPrompt},
    {CommandId::SleepTimer, SleepTimerByPrompt},
    {CommandId::Tag, EditTagsByPrompt},
};

static_assert(NamesEachOnce(kPromptFunctions, [](const CommandInfo& row) { return row.prompt != Prompt::None; }),
              "kPromptFunctions must name every command whose row runs it with the prompt exactly once, and no other");

constexpr std::array<PromptRun, kCommandCount> kPromptRunById = FunctionsById(kPromptFunctions);

}  // namespace

void SetTrackRating(CITunesCOM& bridge, int32_t rating) {
  if (!bridge.Attached()) return;
  bridge.Exclusively([&] {
    const ITunesTrack track = bridge.ITunes().CurrentTrack();
    if (track) track.SetRating(rating);
  });
}

bool RunPromptCommand(PromptCommandContext& c, CommandId id) {
  if (!c.prompt || !c.settings) return false;
  const int index = static_cast<int>(id);
  if (index < 0 || index >= kCommandCount || !kPromptRunById[index]) return false;
  // The sleep timer needs no iTunes and runs on the main thread; the others on the player thread.
  if (!c.bridge && CommandWithId(id).needs != Needs::Nothing) return false;
  if (CommandWithId(id).prompt == Prompt::Asks) {
    if (!PromptFree(c, id)) return true;
    const InputPrompt::Hold hold(*c.prompt);
    kPromptRunById[index](c);
    return true;
  }
  kPromptRunById[index](c);
  return true;
}

void StartSleepTimer(PromptCommandContext& c, int32_t minutes) {
  if (!c.mainWindow) return;
  const UINT period = static_cast<UINT>(minutes) * c.sleepMinuteMs;
  if (!SetTimer(c.mainWindow, IDT_SLEEP, period, nullptr)) {
    SystemError::Last().Log(LogLevel::Error, "sleep", "timer-not-set", FormatText(L"%d minutes", static_cast<int>(minutes)));
    return;
  }
  if (c.sleepCountdown) c.sleepCountdown->Started(GetTickCount64() + period);
  LogEvent(LogLevel::Info, "sleep", "sleep-armed", FormatText(L"armed for %d minutes (%u ms)", static_cast<int>(minutes), period));
  if (c.sleepTimerChanged) c.sleepTimerChanged();
}

void StopSleepTimer(PromptCommandContext& c) {
  if (!c.mainWindow) return;
  StopTimer(c.mainWindow, IDT_SLEEP);
  if (c.sleepCountdown) c.sleepCountdown->Stopped();
  LogEvent(LogLevel::Info, "sleep", "sleep-stopped", L"stopped");
  if (c.sleepTimerChanged) c.sleepTimerChanged();
}

void OnSleepTimer(PromptCommandContext& c) {
  if (!c.settings) return;
  LogEvent(LogLevel::Info, "sleep", "sleep-expired", FormatText(L"expired, action %d", static_cast<int>(c.settings->SleepTimerAction)));
  AgentSleepTimerPorts ports(c);
  RunSleepTimerExpiry(ports, c.settings->SleepTimerAction);
}

bool RequestSystemShutdown() {
  HANDLE raw = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &raw)) {
    SystemError::Last().Log(LogLevel::Warning, "sleep", "shutdown-not-requested", L"OpenProcessToken");
    return false;
  }
  const UniqueHandle token(raw);
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  if (!LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid)) {
    SystemError::Last().Log(LogLevel::Warning, "sleep", "shutdown-not-requested", L"LookupPrivilegeValue");
    return false;
  }
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  // TRUE also when the privilege was not granted: the last error tells.
  SetLastError(0);
  AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
  if (const DWORD error = GetLastError()) {
    SystemError::Code(error).Log(LogLevel::Warning, "sleep", "shutdown-not-requested", L"AdjustTokenPrivileges");
    return false;
  }
  if (!InitiateSystemShutdownW(nullptr, nullptr, 0, FALSE, FALSE)) {
    SystemError::Last().Log(LogLevel::Warning, "sleep", "shutdown-not-requested", L"InitiateSystemShutdown");
    return false;
  }
  privileges.Privileges[0].Attributes = 0;
  AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
  return true;
}

}  // namespace plk
