#pragma once
// What the low-level keyboard hook decides about each key event, kept apart from the hook so that
// it builds and is tested anywhere. The combinations the shell holds on Windows 10 and 11 (Win +
// arrows, Win + letters, ...) are taken from the keyboard before the shell sees them: the
// combination's key is swallowed, down and up alike, and the command is handed to the agent.
#include <bitset>
#include <cstdint>
#include <vector>

#include "common/CommandId.h"
#include "common/HotkeyBinding.h"

namespace plk {

// An unassigned virtual key. Sent while Win is down after a swallowed Win combination, so that
// the shell sees Win used with another key and does not open the Start menu at its release.
constexpr int kMaskKey = 0xE8;

struct TakenOverShortcut {
  CommandId id;
  HotkeyBinding binding;
};

// Combinations Windows keeps from every program, hooks included: Win + L locks the workstation
// and Ctrl + Alt + Del is the secure attention sequence.
bool KeptByWindows(const HotkeyBinding& binding);

// Commands whose action needs the foreground (the input prompt, iTunes' window, the settings
// tool), as their rows in the command table say: a real hotkey gives its receiver that right, a
// hook does not.
bool NeedsForeground(CommandId id);

struct KeyVerdict {
  bool swallow = false;
  int command = -1;           // the CommandId to run, or -1
  bool sendMask = false;      // send the masking keys (see ShortcutKeys::MaskKeys) after this event
};

// The keys the hook sends after a verdict with sendMask, in order.
struct MaskKeys {
  bool unlockForeground = false;  // wrap the mask key in Alt: pressing Alt lifts the foreground lock
  int releaseWin = 0;             // the Win key (91 or 92) whose release was held back, or 0
};

// One instance per hook, used only on the hook's thread.
class ShortcutKeys {
 public:
  explicit ShortcutKeys(std::vector<TakenOverShortcut> shortcuts = {});

  // A key event as the hook sees it: virtual-key code, released or pressed, and whether a program
  // injected it (injected events, the mask key among them, pass untouched and change nothing).
  KeyVerdict OnKey(int vk, bool up, bool injected);

  // The hook thread is about to send the masking keys: what they must include. A Win release
  // that comes in until MaskKeysSent is held back as well.
  MaskKeys TakeMaskKeys();
  // The masking keys are out: the Win key whose release came in while they were being sent, to
  // be sent now, or 0. (Under Wine the hook is called inside SendInput for keys pressed meanwhile,
  // and its events are interleaved with them; Windows inserts them whole.)
  int MaskKeysSent();

  // The modifier flags (kModAlt ...) held now.
  int32_t Modifiers() const;

 private:
  const TakenOverShortcut* Find(int vk, int32_t mod) const;

  std::vector<TakenOverShortcut> shortcuts_;
  std::bitset<256> held_;          // modifier keys down, by their left/right codes
  std::bitset<256> swallowed_;     // keys whose last press was swallowed: their release is too
  bool winMasked_ = false;         // the Win key now down has been masked (or will be)
  bool maskPending_ = false;       // sendMask was given and the keys are not sent yet
  bool maskSending_ = false;       // between TakeMaskKeys and MaskKeysSent
  bool unlockPending_ = false;
  int heldBackWin_ = 0;            // a Win release swallowed until the mask key is out
};

}  // namespace plk
