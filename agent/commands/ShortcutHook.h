#pragma once
// The low-level keyboard hook that takes over the combinations the shell holds. It runs on a
// thread of its own with its own message loop, so that a busy main thread (an iTunes call, a
// prompt) never makes the hook late: Windows removes a low-level hook that answers slower than
// its time-out (LowLevelHooksTimeout, about a second on Windows 10 and 11), without a word. The
// hook itself only looks the key up in a small table and posts.
//
// A dropped hook is noticed and put back two ways. The hook thread also listens to the keyboard
// through raw input, which Windows produces after the low-level hooks have seen a key: key presses
// that raw input reports but the hook never saw mean the hook is gone, and it is installed again
// at once (those presses went their usual way; the next one works). And the main window installs it
// again when the machine resumes from sleep, the usual moment for a slow answer.
#include <windows.h>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "agent/commands/ShortcutKeys.h"
#include "common/win/UniqueHandle.h"

namespace plk {

// The hook's whole work for one key event: the key rules, the command posted to the agent's
// window, and the request for the masking keys (the hook thread sends them once this event has
// been answered).
class HookedKeyEvents {
 public:
  // `takeInjected` lets injected events count as the user's: only the benchmark, which can inject
  // but not type, sets it.
  HookedKeyEvents(HWND target, std::vector<TakenOverShortcut> shortcuts, bool takeInjected = false);
  // True when the event is swallowed.
  bool Handle(const KBDLLHOOKSTRUCT& event);
  // Whether an event asked for the masking keys since the last call.
  bool TakeMaskRequest() { return std::exchange(maskRequested_, false); }
  ShortcutKeys& keys() { return keys_; }
  // Key presses seen since the last reset: raw input reports no more of them, after the hook.
  unsigned& presses() { return presses_; }

 private:
  HWND target_;
  bool takeInjected_;
  ShortcutKeys keys_;
  unsigned presses_ = 0;
  bool maskRequested_ = false;
};

class ShortcutHook {
 public:
  ShortcutHook() = default;
  ~ShortcutHook() { Stop(); }
  ShortcutHook(const ShortcutHook&) = delete;
  ShortcutHook& operator=(const ShortcutHook&) = delete;

  // Starts the thread and installs the hook for these combinations; commands go to `target` as
  // the WM_HOTKEY Windows would post (the CommandId in wParam, modifiers and key in lParam).
  // False (with the thread gone) when Windows refuses the hook. One hook per process.
  // `takeInjected` as for HookedKeyEvents.
  bool Start(HWND target, std::vector<TakenOverShortcut> shortcuts, bool takeInjected = false);
  // Removes the hook and ends the thread; nothing when not running.
  void Stop();
  bool Running() const { return thread_.get() != nullptr; }
  // Installs the hook again (after a resume from sleep).
  void Reinstall();

 private:
  static DWORD WINAPI HookThread(void* self);
  static LRESULT CALLBACK OnKeyEvent(int code, WPARAM wParam, LPARAM lParam);
  bool Install();
  void SendMaskKeys();
  void WatchRawKey(LPARAM rawInput);

  HWND target_ = nullptr;
  std::vector<TakenOverShortcut> shortcuts_;
  bool takeInjected_ = false;
  std::unique_ptr<HookedKeyEvents> events_;  // hook thread only
  UniqueHandle thread_;
  DWORD threadId_ = 0;
  UniqueHandle ready_;
  std::atomic<bool> installed_{false};
  HHOOK hook_ = nullptr;                // hook thread only
  unsigned rawPresses_ = 0;             // key presses raw input reported; hook thread only
};

}  // namespace plk
