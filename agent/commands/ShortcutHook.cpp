#include "agent/commands/ShortcutHook.h"

#include <string>
#include <utility>

#include "common/DiagnosticsLog.h"
#include "common/win/SystemError.h"

namespace plk {

namespace {

// Thread messages of the hook thread: install the hook again; and remove it, as Windows does with
// a hook that answered too late (for the tests, which cannot make Windows do it: asked only with
// kDropCookie and the agent's process id, so that nothing sends it by chance).
constexpr UINT kMsgReinstall = WM_APP + 2;
constexpr UINT kMsgDrop = WM_APP + 3;
constexpr WPARAM kDropCookie = 0x504C4B44;

constexpr DWORD kStartWaitMs = 5000;

// The longest the hook thread waits without asking its queue for messages. A thread that has not
// asked for 5 s counts as hung (the rule IsHungAppWindow states), and Wine calls no low-level hook
// of a hung thread: the key goes its usual way. An idle hook thread would look hung after 5 s
// without a key; asking well within that keeps it alive at the cost of one wake-up per period.
constexpr DWORD kQueueAskMs = 2000;

// The mask key's hotkeys of the hook thread: this id plus the modifier flags.
constexpr int kForegroundHotkeyId = 0xB000;
// How long a command needing the foreground waits for the mask key's hotkey before it is handed
// on without it.
constexpr DWORD kForegroundWaitMs = 300;

// The hook procedure has no context argument: the one running hook of the process.
ShortcutHook* g_running = nullptr;

INPUT KeyInput(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// The modifier keys down now, by their left/right codes.
std::vector<int> ModifiersDown() {
  static const int kModifierKeys[] = {VK_LWIN, VK_RWIN, VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU};
  std::vector<int> down;
  for (int vk : kModifierKeys)
    if (GetAsyncKeyState(vk) & 0x8000) down.push_back(vk);
  return down;
}

}  // namespace

HookedKeyEvents::HookedKeyEvents(HWND target, std::vector<TakenOverShortcut> shortcuts, bool takeInjected)
    : target_(target), takeInjected_(takeInjected), keys_(std::move(shortcuts)) {}

void HookedKeyEvents::Post(int command, LPARAM lParam) {
  if (!PostMessageW(target_, WM_HOTKEY, static_cast<WPARAM>(command), lParam))
    NoteFailure("hotkey-command-not-posted", L"a command for the agent's window");
}

void HookedKeyEvents::NoteFailure(const char* event, const wchar_t* what, DWORD error) {
  if (failedEvent_) return;
  failedEvent_ = event;
  failedWhat_ = what;
  failedError_ = error;
}

void HookedKeyEvents::LogFailure() {
  if (!failedEvent_) return;
  SystemError::Code(failedError_).Log(LogLevel::Warning, "hotkey", std::exchange(failedEvent_, nullptr), failedWhat_);
}

bool HookedKeyEvents::Handle(const KBDLLHOOKSTRUCT& event, DWORD now) {
  const bool up = (event.flags & LLKHF_UP) != 0;
  // The mask key the hook sent is always its own, also when injected keys count as the user's.
  const bool injected =
      (event.flags & LLKHF_INJECTED) != 0 && (!takeInjected_ || event.vkCode == static_cast<DWORD>(kMaskKey));
  if (!up) seen_.Saw(static_cast<int>(event.vkCode), now);
  const KeyVerdict verdict = keys_.OnKey(static_cast<int>(event.vkCode), up, injected);
  if (verdict.command >= 0) {
    // As Windows' own WM_HOTKEY: the modifiers in the low word, the key in the high word.
    const int32_t mod = keys_.Modifiers();
    const LPARAM lParam = MAKELPARAM(mod, event.vkCode);
    if (verdict.foreground && foregroundHotkeys_[mod & 0xF]) {
      // A command still waiting is handed on first: it has waited long enough.
      PostWaitingCommand();
      waitingCommand_ = verdict.command;
      waitingLParam_ = lParam;
      waitingSince_ = now;
    } else {
      Post(verdict.command, lParam);
    }
  }
  maskRequested_ = verdict.sendMask;
  winRelease_ = verdict.releaseWin;
  return verdict.swallow;
}

bool HookedKeyEvents::PostWaitingCommand() {
  if (waitingCommand_ < 0) return false;
  Post(std::exchange(waitingCommand_, -1), waitingLParam_);
  return true;
}

bool HookedKeyEvents::Waiting(DWORD& since) const {
  since = waitingSince_;
  return waitingCommand_ >= 0;
}

bool ShortcutHook::Start(HWND target, std::vector<TakenOverShortcut> shortcuts, bool takeInjected) {
  Stop();
  target_ = target;
  takeInjected_ = takeInjected;
  shortcuts_ = std::move(shortcuts);
  ready_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  thread_.reset(CreateThread(nullptr, 0, HookThread, this, 0, &threadId_));
  if (!thread_ || !ready_) {
    thread_.reset();
    return false;
  }
  const HANDLE waits[2] = {ready_.get(), thread_.get()};
  WaitForMultipleObjects(2, waits, FALSE, kStartWaitMs);  // whatever ended the wait, installed_ tells
  if (!installed_.load()) {
    Stop();
    return false;
  }
  return true;
}

void ShortcutHook::Stop() {
  if (!thread_) return;
  (void)PostThreadMessageW(threadId_, WM_QUIT, 0, 0);  // a request that is lost shows as the wait's end below
  if (WaitForSingleObject(thread_.get(), kStartWaitMs) != WAIT_OBJECT_0)
    SystemError::Last().Log(LogLevel::Warning, "hotkey", "hook-thread-not-ended", L"the keyboard hook's thread");
  thread_.reset();
  threadId_ = 0;
  installed_ = false;
}

void ShortcutHook::Reinstall() {
  if (thread_ && !PostThreadMessageW(threadId_, kMsgReinstall, 0, 0))
    SystemError::Last().Log(LogLevel::Warning, "hotkey", "hook-not-reinstalled", L"the keyboard hook's thread did not take the request");
}

bool ShortcutHook::Install() {
  if (hook_) UnhookWindowsHookEx(hook_);  // refused for a hook Windows removed already: gone either way
  hook_ = SetWindowsHookExW(WH_KEYBOARD_LL, OnKeyEvent, GetModuleHandleW(nullptr), 0);
  events_->seen().Clear();
  // Keys held now were pressed before this hook: a Win held across a reload must still make
  // the next Up a Win combination, or the shell gets it.
  events_->keys().LearnHeldModifiers(ModifiersDown());
  if (!hook_) {
    SystemError::Last().Log(LogLevel::Error, "hotkey", "hook-not-installed", L"the keyboard hook");
    return false;
  }
  LogEvent(LogLevel::Info, "hotkey", "hook-installed", FormatText(L"on thread %lu", GetCurrentThreadId()));
  return true;
}

void ShortcutHook::RegisterForegroundHotkeys() {
  for (const TakenOverShortcut& shortcut : shortcuts_) {
    const int32_t mod = shortcut.binding.mod & 0xF;
    if (!NeedsForeground(shortcut.id) || foregroundHotkeys_[mod]) continue;
    if (RegisterHotKey(nullptr, kForegroundHotkeyId + mod, static_cast<UINT>(mod), kMaskKey))
      foregroundHotkeys_[mod] = true;
    else
      SystemError::Last().Log(LogLevel::Warning, "hotkey", "foreground-hotkey-refused",
                              L"the mask key's hotkey: a prompt opened by the keyboard hook may not get the keyboard");
  }
  events_->SetForegroundHotkeys(foregroundHotkeys_);
  std::wstring held;
  for (int mod = 0; mod < 16; ++mod)
    if (foregroundHotkeys_[mod]) held += FormatText(L" 0x%X", mod);
  if (!held.empty()) LogEvent(LogLevel::Info, "hotkey", "foreground-hotkeys-held", L"the mask key with the modifiers" + held);
}

void ShortcutHook::UnregisterForegroundHotkeys() {
  for (int mod = 0; mod < 16; ++mod)
    if (foregroundHotkeys_[mod]) UnregisterHotKey(nullptr, kForegroundHotkeyId + mod);  // the thread's own: cannot be refused
  foregroundHotkeys_.reset();
}

void ShortcutHook::OnThreadMessage(const MSG& msg) {
  if (msg.message == kMsgReinstall) {
    Install();
  } else if (msg.message == kMsgDrop && msg.wParam == kDropCookie &&
             msg.lParam == static_cast<LPARAM>(GetCurrentProcessId())) {
    LogEvent(LogLevel::Warning, "hotkey", "hook-removed-on-request", L"the keyboard hook, as Windows removes a late one");
    if (hook_) UnhookWindowsHookEx(hook_);  // as in Install: gone either way
    hook_ = nullptr;
  } else if (msg.message == WM_HOTKEY && static_cast<int>(msg.wParam) >= kForegroundHotkeyId &&
             static_cast<int>(msg.wParam) < kForegroundHotkeyId + 16) {
    // The mask key reached the agent as a hotkey: the agent received the last input event.
    events_->PostWaitingCommand();
  }
}

void ShortcutHook::HandOnLateCommand() {
  DWORD since = 0;
  if (!events_->Waiting(since) || GetTickCount() - since < kForegroundWaitMs) return;
  events_->PostWaitingCommand();
  LogEvent(LogLevel::Warning, "hotkey", "foreground-hotkey-missed",
           L"the mask key's hotkey did not come: the command runs without the foreground right");
}

DWORD WINAPI ShortcutHook::HookThread(void* param) {
  auto* self = static_cast<ShortcutHook*>(param);
  MSG msg;
  // The thread's message queue exists before anyone posts to it.
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  self->events_ = std::make_unique<HookedKeyEvents>(self->target_, self->shortcuts_, self->takeInjected_);
  g_running = self;
  const bool installed = self->Install();
  self->installed_ = installed;
  HWND rawSink = nullptr;
  if (installed) {
    self->RegisterForegroundHotkeys();
    rawSink = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    RAWINPUTDEVICE keyboard{1, 6, RIDEV_INPUTSINK, rawSink};  // generic desktop, keyboard
    if (!rawSink || !RegisterRawInputDevices(&keyboard, 1, sizeof keyboard))
      LogEvent(LogLevel::Warning, "hotkey", "raw-input-unavailable", L"no raw keyboard input: a dropped keyboard hook is put back only at a resume");
  }
  SetEvent(self->ready_.get());  // an event the hook holds: cannot fail
  // The hook is called from inside PeekMessage and the wait.
  bool running = installed;
  while (running) {
    while (running && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        running = false;
      } else if (msg.hwnd == nullptr) {
        self->OnThreadMessage(msg);
      } else {
        if (msg.message == WM_INPUT) self->WatchRawKey(msg.lParam);
        DispatchMessageW(&msg);
      }
    }
    self->events_->LogFailure();
    if (!running) break;
    self->HandOnLateCommand();
    DWORD since = 0;
    const DWORD wait = self->events_->Waiting(since) ? kForegroundWaitMs : kQueueAskMs;
    MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);  // whatever ends it, the loop looks
  }
  self->events_->PostWaitingCommand();
  self->events_->LogFailure();
  self->UnregisterForegroundHotkeys();
  // Cleanup of the thread's own hook, registration and window, as it ends: nothing to report.
  if (self->hook_) UnhookWindowsHookEx(self->hook_);
  self->hook_ = nullptr;
  if (rawSink) {
    RAWINPUTDEVICE keyboard{1, 6, RIDEV_REMOVE, nullptr};
    RegisterRawInputDevices(&keyboard, 1, sizeof keyboard);
    DestroyWindow(rawSink);
  }
  g_running = nullptr;
  return 0;
}

LRESULT CALLBACK ShortcutHook::OnKeyEvent(int code, WPARAM wParam, LPARAM lParam) {
  ShortcutHook* self = g_running;
  if (code != HC_ACTION || !self) return CallNextHookEx(nullptr, code, wParam, lParam);
  const bool swallow = self->events_->Handle(*reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam), GetTickCount());
  // Taken before sending: the hook runs again inside SendInput for the keys it sends.
  const bool sendMask = self->events_->TakeMaskRequest();
  const int releaseWin = self->events_->TakeWinRelease();
  if (sendMask) {
    // Sent from inside the hook, the mask key is taken in before this call is answered, so ahead
    // of the keys the user presses after the combination, whatever their speed: the hook orders
    // it, not its thread's turn. A Win release already on its way waits for it (ShortcutKeys).
    INPUT mask[2] = {KeyInput(kMaskKey, false), KeyInput(kMaskKey, true)};
    if (SendInput(2, mask, sizeof(INPUT)) != 2) {
      // Refused (a window of higher rights in front): nothing to wait for.
      self->events_->NoteFailure("key-not-sent", L"the mask key");
      if (const int win = self->events_->keys().MaskNotSent()) {
        INPUT release = KeyInput(static_cast<WORD>(win), true);
        if (SendInput(1, &release, sizeof(INPUT)) != 1) self->events_->NoteFailure("key-not-sent", L"the Win key's release");
      }
    }
  }
  if (releaseWin) {
    INPUT release = KeyInput(static_cast<WORD>(releaseWin), true);
    if (SendInput(1, &release, sizeof(INPUT)) != 1) self->events_->NoteFailure("key-not-sent", L"the Win key's release");
  }
  if (swallow) return 1;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void ShortcutHook::WatchRawKey(LPARAM rawInput) {
  RAWINPUT input{};
  UINT size = sizeof input;
  if (GetRawInputData(reinterpret_cast<HRAWINPUT>(rawInput), RID_INPUT, &input, &size, sizeof(RAWINPUTHEADER)) ==
          static_cast<UINT>(-1) ||
      input.header.dwType != RIM_TYPEKEYBOARD || (input.data.keyboard.Flags & RI_KEY_BREAK))
    return;
  if (events_->seen().Reported(input.data.keyboard.VKey, GetTickCount())) return;
  LogEvent(LogLevel::Warning, "hotkey", "hook-dropped", L"the keyboard hook was dropped by Windows: installed again");
  Install();
}

}  // namespace plk
