#pragma once
// The low-level keyboard hook that takes over the combinations the shell holds. It runs on a
// thread of its own with its own message loop, so that a busy main thread (an iTunes call, a
// prompt) never makes the hook late: Windows removes a low-level hook that answers slower than
// its time-out (LowLevelHooksTimeout, about a second on Windows 10 and 11), without a word. The
// hook itself only looks the key up in a small table, posts, and sends the mask key.
//
// A dropped hook is noticed and put back two ways. The hook thread also listens to the keyboard
// through raw input, which reports every key press after the low-level hooks have been asked about
// it: a press raw input reports that the hook never saw means the hook is gone, and it is
// installed again at once (that press went its usual way; the next one works). And the main
// window installs it again when the machine resumes from sleep, the usual moment for a slow
// answer. A hook installed again learns which modifier keys are down at that moment.
//
// The foreground: a command that opens a prompt or brings a window forward needs the right to
// take the foreground, which Windows gives the process that received the last input event. A key
// the hook swallowed reached nobody. So the hook thread registers the mask key, with the
// modifiers of each such command, as a hotkey of its own: the mask key the hook sends then
// reaches the agent as a real WM_HOTKEY, the agent is the receiver of the last input event, and
// the command is handed on only then. No other key is sent.
#include <windows.h>

#include <atomic>
#include <bitset>
#include <memory>
#include <utility>
#include <vector>

#include "agent/commands/SeenPresses.h"
#include "agent/commands/ShortcutKeys.h"
#include "common/win/UniqueHandle.h"

namespace plk {

// The hook's whole work for one key event: the key rules, the command posted to the agent's
// window (or kept until the mask key's hotkey has come), and whether the mask key must go out
// before the event goes on.
class HookedKeyEvents {
 public:
  // `takeInjected` lets injected events count as the user's: only the benchmark, which can inject
  // but not type, sets it.
  HookedKeyEvents(HWND target, std::vector<TakenOverShortcut> shortcuts, bool takeInjected = false);
  // True when the event is swallowed. `now` is the tick count of the call.
  bool Handle(const KBDLLHOOKSTRUCT& event, DWORD now);
  // Whether the last event asks for the mask key, to be sent before the hook answers.
  bool TakeMaskRequest() { return std::exchange(maskRequested_, false); }
  // The Win key whose held-back release the last event asks to send now, or 0.
  int TakeWinRelease() { return std::exchange(winRelease_, 0); }
  // The modifier sets (kModAlt ... as an index) whose mask-key hotkey the hook thread holds: a
  // command needing the foreground on one of them waits for that hotkey.
  void SetForegroundHotkeys(std::bitset<16> held) { foregroundHotkeys_ = held; }
  // Posts the command that waits for the mask key's hotkey; false when none waits.
  bool PostWaitingCommand();
  // The tick count at which a command began to wait, when one does.
  bool Waiting(DWORD& since) const;
  ShortcutKeys& keys() { return keys_; }
  SeenPresses& seen() { return seen_; }
  // A call inside the hook that failed (a command not posted, a key not sent), with the error it
  // left: kept for the hook thread to log once the hook has answered, since writing the log from
  // inside the hook could make it late. The first one is kept until it is logged.
  void NoteFailure(const char* event, const wchar_t* what, DWORD error = GetLastError());
  void LogFailure();

 private:
  void Post(int command, LPARAM lParam);

  HWND target_;
  bool takeInjected_;
  ShortcutKeys keys_;
  SeenPresses seen_;
  bool maskRequested_ = false;
  int winRelease_ = 0;
  std::bitset<16> foregroundHotkeys_;
  int waitingCommand_ = -1;
  LPARAM waitingLParam_ = 0;
  DWORD waitingSince_ = 0;
  const char* failedEvent_ = nullptr;
  const wchar_t* failedWhat_ = L"";
  DWORD failedError_ = 0;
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
  void RegisterForegroundHotkeys();
  void UnregisterForegroundHotkeys();
  void OnThreadMessage(const MSG& msg);
  void HandOnLateCommand();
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
  std::bitset<16> foregroundHotkeys_;   // hook thread only
};

}  // namespace plk
