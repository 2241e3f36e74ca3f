#include "agent/commands/ShortcutHook.h"

#include <utility>

#include "common/DiagnosticsLog.h"
#include "common/win/SystemError.h"

namespace plk {

namespace {

// Thread message of the hook thread: install the hook again.
constexpr UINT kMsgReinstall = WM_APP + 2;

constexpr DWORD kStartWaitMs = 5000;

// How far the hook's count of key presses may run ahead of raw input's.
constexpr unsigned kRawSlack = 8;

// The hook procedure has no context argument: the one running hook of the process.
ShortcutHook* g_running = nullptr;

INPUT KeyInput(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

HookedKeyEvents::HookedKeyEvents(HWND target, std::vector<TakenOverShortcut> shortcuts, bool takeInjected)
    : target_(target), takeInjected_(takeInjected), keys_(std::move(shortcuts)) {}

bool HookedKeyEvents::Handle(const KBDLLHOOKSTRUCT& event) {
  const bool up = (event.flags & LLKHF_UP) != 0;
  const bool injected = (event.flags & LLKHF_INJECTED) != 0 && !takeInjected_;
  const KeyVerdict verdict = keys_.OnKey(static_cast<int>(event.vkCode), up, injected);
  if (verdict.command >= 0) {
    // As Windows' own WM_HOTKEY: the modifiers in the low word, the key in the high word.
    PostMessageW(target_, WM_HOTKEY, static_cast<WPARAM>(verdict.command),
                 MAKELPARAM(keys_.Modifiers(), event.vkCode));
  }
  if (verdict.sendMask) maskRequested_ = true;
  if (!up) ++presses_;
  return verdict.swallow;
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
  WaitForMultipleObjects(2, waits, FALSE, kStartWaitMs);
  if (!installed_.load()) {
    Stop();
    return false;
  }
  return true;
}

void ShortcutHook::Stop() {
  if (!thread_) return;
  PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  WaitForSingleObject(thread_.get(), kStartWaitMs);
  thread_.reset();
  threadId_ = 0;
  installed_ = false;
}

void ShortcutHook::Reinstall() {
  if (thread_) PostThreadMessageW(threadId_, kMsgReinstall, 0, 0);
}

bool ShortcutHook::Install() {
  if (hook_) UnhookWindowsHookEx(hook_);
  hook_ = SetWindowsHookExW(WH_KEYBOARD_LL, OnKeyEvent, GetModuleHandleW(nullptr), 0);
  events_->presses() = rawPresses_ = 0;
  if (!hook_) SystemError::Last().Log(LogLevel::Error, "hotkey", "hook-not-installed", L"the keyboard hook");
  return hook_ != nullptr;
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
    rawSink = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    RAWINPUTDEVICE keyboard{1, 6, RIDEV_INPUTSINK, rawSink};  // generic desktop, keyboard
    if (!rawSink || !RegisterRawInputDevices(&keyboard, 1, sizeof keyboard))
      Log("hotkey", L"no raw keyboard input: a dropped keyboard hook is put back only at a resume");
  }
  SetEvent(self->ready_.get());
  // The hook is called from inside PeekMessage. The masking keys it asks for go out as soon as
  // the calls waiting have been answered, before the thread waits again: a Win release among
  // them is held back until the mask is out. Asking by a flag rather than a message keeps a
  // second post out of the hook's time.
  bool running = installed;
  while (running) {
    while (running && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        running = false;
      } else if (msg.message == kMsgReinstall) {
        self->Install();
      } else {
        if (msg.message == WM_INPUT) self->WatchRawKey(msg.lParam);
        DispatchMessageW(&msg);
      }
    }
    if (!running) break;
    if (self->events_->TakeMaskRequest()) {
      self->SendMaskKeys();
      continue;
    }
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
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
  if (code == HC_ACTION && self && self->events_->Handle(*reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)))
    return 1;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void ShortcutHook::SendMaskKeys() {
  const MaskKeys mask = events_->keys().TakeMaskKeys();
  INPUT inputs[5];
  UINT count = 0;
  // Windows lets a program take the foreground only in a few cases: it received the last input
  // event, it was handed a WM_HOTKEY, the foreground lock has timed out, or the user has pressed
  // Alt, which lifts the lock (all in SetForegroundWindow's rules). A key the hook swallowed
  // reaches nobody, so the agent has none of these rights; an Alt press gives it the last one.
  // The mask key between keeps that Alt from opening the menu of the window in front.
  if (mask.unlockForeground) inputs[count++] = KeyInput(VK_MENU, false);
  inputs[count++] = KeyInput(kMaskKey, false);
  inputs[count++] = KeyInput(kMaskKey, true);
  if (mask.unlockForeground) inputs[count++] = KeyInput(VK_MENU, true);
  if (mask.releaseWin) inputs[count++] = KeyInput(static_cast<WORD>(mask.releaseWin), true);
  SendInput(count, inputs, sizeof(INPUT));
  if (const int win = events_->keys().MaskKeysSent()) {
    INPUT release = KeyInput(static_cast<WORD>(win), true);
    SendInput(1, &release, sizeof(INPUT));
  }
}

void ShortcutHook::WatchRawKey(LPARAM rawInput) {
  RAWINPUT input{};
  UINT size = sizeof input;
  if (GetRawInputData(reinterpret_cast<HRAWINPUT>(rawInput), RID_INPUT, &input, &size, sizeof(RAWINPUTHEADER)) ==
          static_cast<UINT>(-1) ||
      input.header.dwType != RIM_TYPEKEYBOARD || (input.data.keyboard.Flags & RI_KEY_BREAK))
    return;
  // Raw input comes after the hooks: every press it reports the hook has seen, unless Windows
  // dropped the hook. A press the hook swallowed may or may not reach raw input, so the hook's
  // count runs ahead; it is kept at most a few presses ahead, so that a dropped hook shows soon.
  unsigned& hooked = events_->presses();
  ++rawPresses_;
  if (hooked > rawPresses_ + kRawSlack) hooked = rawPresses_ + kRawSlack;
  if (rawPresses_ < hooked + 2) return;
  Log("hotkey", L"the keyboard hook was dropped by Windows: installed again");
  Install();
}

}  // namespace plk
