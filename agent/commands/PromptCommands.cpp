#include "agent/commands/PromptCommands.h"

#include "agent/commands/RatingSteps.h"
#include "agent/commands/SleepTimer.h"
#include "agent/commands/TagEditor.h"
#include "agent/osd/InputPrompt.h"
#include "agent/osd/OsdWindow.h"
#include "agent/player/CITunesCOM.h"
#include "agent/player/PlayerThread.h"
#include "common/DiagnosticsLog.h"
#include "common/win/SystemError.h"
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
      Log("sleep", L"the pause was not handed to iTunes: too much waits for it");
  }
  void QuitITunes() override {
    // The tray follows once the player thread has let go (its announced state).
    if (c_.player && !c_.player->Post([](CITunesCOM& bridge) { bridge.QuitiTunes(); }, true))
      Log("sleep", L"the quit was not handed to iTunes: too much waits for it");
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
    if (!same) Log("tags", L"the track changed meanwhile; nothing is written");
    return same;
  }
  void WriteTagEdit(const TagEdit& edit) override { c_.bridge->WriteTags(edit); }

 private:
  PromptCommandContext& c_;
};

// A second prompt command while a prompt or a command's box is up is dropped: prompts never nest.
bool PromptFree(PromptCommandContext& c, CommandId id) {
  if (!c.prompt->Busy()) return true;
  LogF("command", L"%d dropped: a prompt is up", static_cast<int>(id));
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
  if (id == CommandId::SleepTimer) {
    if (!PromptFree(c, id)) return true;
    const InputPrompt::Hold hold(*c.prompt);
    AgentSleepTimerPorts ports(c);
    RunSleepTimerCommand(ports, c.settings->SleepTimerMinutes, c.settings->SleepTimerAction);
    return true;
  }
  if (!c.bridge) return false;
  const int32_t rating = c.bridge->Snapshot().rating;
  switch (id) {
    case CommandId::RateZero:
    case CommandId::RateOne:
    case CommandId::RateTwo:
    case CommandId::RateThree:
    case CommandId::RateFour:
    case CommandId::RateFive:
      SetTrackRating(*c.bridge, StarsRating(static_cast<int32_t>(id) - static_cast<int32_t>(CommandId::RateZero)));
      return true;
    case CommandId::ShowRate:
      c.bridge->ShowExpanded(L"Current Rating:\n%rating%");
      return true;
    case CommandId::RatingInc:
      SetTrackRating(*c.bridge, RatingStepUp(rating));
      return true;
    case CommandId::RatingDec:
      SetTrackRating(*c.bridge, RatingStepDown(rating));
      return true;
    case CommandId::SetRating: {
      if (!PromptFree(c, id)) return true;
      const InputPrompt::Hold hold(*c.prompt);
      SetRatingByPrompt(c);
      return true;
    }
    case CommandId::Tag: {
      if (!PromptFree(c, id)) return true;
      const InputPrompt::Hold hold(*c.prompt);
      AgentTagEditorPorts ports(c);
      c.bridge->EditTags([&](std::vector<std::wstring>& tags) { RunTagEditor(ports, tags); });
      return true;
    }
    default:
      return false;
  }
}

void StartSleepTimer(PromptCommandContext& c, int32_t minutes) {
  if (!c.mainWindow) return;
  const UINT period = static_cast<UINT>(minutes) * c.sleepMinuteMs;
  if (!SetTimer(c.mainWindow, IDT_SLEEP, period, nullptr)) {
    SystemError::Last().Log(LogLevel::Error, "sleep", "timer-not-set", FormatText(L"%d minutes", static_cast<int>(minutes)));
    return;
  }
  if (c.sleepCountdown) c.sleepCountdown->Started(GetTickCount64() + period);
  LogF("sleep", L"armed for %d minutes (%u ms)", static_cast<int>(minutes), period);
  if (c.sleepTimerChanged) c.sleepTimerChanged();
}

void StopSleepTimer(PromptCommandContext& c) {
  if (!c.mainWindow) return;
  KillTimer(c.mainWindow, IDT_SLEEP);
  if (c.sleepCountdown) c.sleepCountdown->Stopped();
  Log("sleep", L"stopped");
  if (c.sleepTimerChanged) c.sleepTimerChanged();
}

void OnSleepTimer(PromptCommandContext& c) {
  if (!c.settings) return;
  LogF("sleep", L"expired, action %d", static_cast<int>(c.settings->SleepTimerAction));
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
