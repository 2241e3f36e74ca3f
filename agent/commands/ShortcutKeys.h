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
// the shell sees Win used with another key and does not open the Start menu at its release; and
// at each new press of a command that needs the foreground (see ShortcutHook).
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
  // Send the mask key now, from inside the hook, so that it goes out ahead of every later key,
  // whatever their speed: the shell then sees Win used with another key and opens no Start menu
  // at its release.
  bool sendMask = false;
  // The command needs the foreground (see NeedsForeground) and this is a new press, not a repeat.
  bool foreground = false;
  // Send the release of this Win key (91 or 92) now: it came before the mask key had passed and
  // was held back until the mask key's release went by.
  int releaseWin = 0;
};

// One instance per hook, used only on the hook's thread.
class ShortcutKeys {
 public:
  explicit ShortcutKeys(std::vector<TakenOverShortcut> shortcuts = {});

  // A key event as the hook sees it: virtual-key code, released or pressed, and whether a program
  // injected it (injected events, the mask key among them, pass untouched and change nothing but
  // the wait for the mask key).
  KeyVerdict OnKey(int vk, bool up, bool injected);

  // The mask key asked for could not be sent: the Win release held back for it, to be sent now,
  // or 0.
  int MaskNotSent();

  // A hook installed while keys are held has seen none of their presses: it is told which
  // modifier keys (by their left/right codes) are down now, and forgets the others.
  void LearnHeldModifiers(const std::vector<int>& down);

  // The modifier flags (kModAlt ...) held now.
  int32_t Modifiers() const;

  const std::vector<TakenOverShortcut>& shortcuts() const { return shortcuts_; }

 private:
  const TakenOverShortcut* Find(int vk, int32_t mod) const;

  std::vector<TakenOverShortcut> shortcuts_;
  std::bitset<256> held_;          // modifier keys down, by their left/right codes
  std::bitset<256> swallowed_;     // keys whose last press was swallowed: their release is too
  bool winMasked_ = false;         // the Win key now down has been masked
  bool maskInFlight_ = false;      // the mask key was sent and its release has not passed yet
  int heldBackWin_ = 0;            // a Win release swallowed until then
};

}  // namespace plk
