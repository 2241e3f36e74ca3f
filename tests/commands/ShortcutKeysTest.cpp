// The keyboard hook's rules: which key events are swallowed, which command each runs, and when the
// masking keys go out.
#include "agent/commands/ShortcutKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plk {
namespace {

constexpr int kLWin = 0x5B, kRWin = 0x5C, kLShift = 0xA0, kRShift = 0xA1, kLCtrl = 0xA2, kLAlt = 0xA4;
constexpr int kLeft = 0x25, kUp = 0x26, kRight = 0x27;

// Win + Right skips, Win + Up raises the volume, Win + Shift + Right fast-forwards, Win + Shift +
// X asks for the sleep timer.
ShortcutKeys DefaultsHeldByTheShell() {
  return ShortcutKeys({{CommandId::NextTrack, {kRight, kModWin}},
                       {CommandId::VolumeUp, {kUp, kModWin}},
                       {CommandId::FastForward, {kRight, kModWin | kModShift}},
                       {CommandId::SleepTimer, {'X', kModWin | kModShift}}});
}

struct Event {
  int vk;
  bool up;
};
Event Down(int vk) { return {vk, false}; }
Event Up(int vk) { return {vk, true}; }

// What the hook does with each event: "-" passed, "S" swallowed, "S2" swallowed and command 2
// posted, with "+m" when the masking keys are asked for. With `sendMasks` they go out at once,
// as the hook thread sends them.
std::string Trace(ShortcutKeys& keys, const std::vector<Event>& events, bool sendMasks = false) {
  std::string trace;
  for (const Event& e : events) {
    const KeyVerdict v = keys.OnKey(e.vk, e.up, false);
    if (!trace.empty()) trace += ' ';
    trace += v.swallow ? "S" : "-";
    if (v.command >= 0) trace += std::to_string(v.command);
    if (v.sendMask) trace += "+m";
    if (v.sendMask && sendMasks) {
      keys.TakeMaskKeys();
      keys.MaskKeysSent();
    }
  }
  return trace;
}

TEST(ShortcutKeysTest, SwallowsExactlyTheTakenCombinations) {
  struct Case {
    const char* what;
    std::vector<Event> events;
    const char* trace;
  };
  const Case cases[] = {
      {"Win + Right runs Next Track; its release is swallowed too",
       {Down(kLWin), Down(kRight), Up(kRight), Up(kLWin)}, "- S2+m S -"},
      {"the right Win key counts as Win", {Down(kRWin), Down(kRight), Up(kRight), Up(kRWin)}, "- S2+m S -"},
      {"Win + Shift + Right is Fast Forward, not Next Track",
       {Down(kLWin), Down(kRShift), Down(kRight), Up(kRight), Up(kRShift), Up(kLWin)}, "- - S21+m S - -"},
      {"Win + Ctrl + Right is nobody's", {Down(kLWin), Down(kLCtrl), Down(kRight), Up(kRight)}, "- - - -"},
      {"Right alone passes", {Down(kRight), Up(kRight)}, "- -"},
      {"Win + Left is not taken", {Down(kLWin), Down(kLeft), Up(kLeft), Up(kLWin)}, "- - - -"},
      {"a held Win + Up repeats, masked once", {Down(kLWin), Down(kUp), Down(kUp), Down(kUp), Up(kUp)},
       "- S9+m S9 S9 S"},
      {"a repeat after Win is let go reaches the program, and so does its release",
       {Down(kLWin), Down(kUp), Up(kLWin), Down(kUp), Up(kUp)}, "- S9+m - - -"},
      {"a release whose press passed is not swallowed", {Down(kUp), Down(kLWin), Up(kUp)}, "- - -"},
      {"a prompt command asks for the keys at each new press, not at repeats",
       {Down(kLWin), Down(kLShift), Down('X'), Down('X'), Up('X')}, "- - S26+m S26 S"},
  };
  for (const Case& c : cases) {
    ShortcutKeys keys = DefaultsHeldByTheShell();
    EXPECT_EQ(c.trace, Trace(keys, c.events, true)) << c.what;
  }
}

TEST(ShortcutKeysTest, InjectedEventsPassAndChangeNothing) {
  ShortcutKeys keys = DefaultsHeldByTheShell();
  // An injected Win does not make Right a combination, and the agent's own mask key passes.
  EXPECT_FALSE(keys.OnKey(kLWin, false, true).swallow);
  EXPECT_EQ("-", Trace(keys, {Down(kRight)}));
  EXPECT_FALSE(keys.OnKey(kMaskKey, false, true).swallow);
  EXPECT_EQ("- S2+m", Trace(keys, {Down(kLWin), Down(kRight)}));
  EXPECT_FALSE(keys.OnKey(kRight, true, true).swallow) << "an injected release is not the user's";
}

TEST(ShortcutKeysTest, WinReleaseWaitsForTheMaskKeyStillToBeSent) {
  ShortcutKeys keys = DefaultsHeldByTheShell();
  EXPECT_EQ("- S2+m S", Trace(keys, {Down(kLWin), Down(kRight), Up(kRight)}));
  // The hook thread has not sent the mask yet: Win's release is held back and sent after it.
  EXPECT_EQ("S", Trace(keys, {Up(kLWin)}));
  MaskKeys mask = keys.TakeMaskKeys();
  EXPECT_EQ(kLWin, mask.releaseWin);
  EXPECT_FALSE(mask.unlockForeground);
  EXPECT_EQ(0, keys.MaskKeysSent());
  // Next time the mask is out before the release: nothing is held back.
  EXPECT_EQ("- S2+m", Trace(keys, {Down(kRWin), Down(kRight)}));
  EXPECT_EQ(0, keys.TakeMaskKeys().releaseWin);
  EXPECT_EQ(0, keys.MaskKeysSent());
  EXPECT_EQ("S -", Trace(keys, {Up(kRight), Up(kRWin)}));
}

TEST(ShortcutKeysTest, WinReleaseDuringTheMaskKeysSendingFollowsThem) {
  // Under Wine the hook runs inside SendInput, between the mask key's press and release, for a
  // key the user let go of meanwhile.
  ShortcutKeys keys = DefaultsHeldByTheShell();
  EXPECT_EQ("- S2+m S", Trace(keys, {Down(kLWin), Down(kRight), Up(kRight)}));
  EXPECT_EQ(0, keys.TakeMaskKeys().releaseWin);
  EXPECT_FALSE(keys.OnKey(kMaskKey, false, true).swallow);
  EXPECT_EQ("S", Trace(keys, {Up(kLWin)}));
  EXPECT_FALSE(keys.OnKey(kMaskKey, true, true).swallow);
  EXPECT_EQ(kLWin, keys.MaskKeysSent());
  // The next Win combination is masked again, and its release passes once the mask is out.
  EXPECT_EQ("- S2+m S", Trace(keys, {Down(kLWin), Down(kRight), Up(kRight)}, true));
  EXPECT_EQ("-", Trace(keys, {Up(kLWin)}));
}

TEST(ShortcutKeysTest, APromptCommandUnlocksTheForeground) {
  ShortcutKeys keys = DefaultsHeldByTheShell();
  EXPECT_EQ("- - S26+m", Trace(keys, {Down(kLWin), Down(kLShift), Down('X')}));
  EXPECT_TRUE(keys.TakeMaskKeys().unlockForeground);
  ShortcutKeys other = DefaultsHeldByTheShell();
  Trace(other, {Down(kLWin), Down(kRight)});
  EXPECT_FALSE(other.TakeMaskKeys().unlockForeground);
}

TEST(ShortcutKeysTest, WindowsKeepsLockAndSecureAttention) {
  EXPECT_TRUE(KeptByWindows({'L', kModWin}));
  EXPECT_TRUE(KeptByWindows({0x2E, kModCtrl | kModAlt}));
  EXPECT_TRUE(KeptByWindows({0x2E, kModCtrl | kModAlt | kModShift}));
  EXPECT_FALSE(KeptByWindows({'L', kModWin | kModShift}));
  EXPECT_FALSE(KeptByWindows({'P', kModWin}));
  EXPECT_FALSE(KeptByWindows({0x2E, kModCtrl}));
}

TEST(ShortcutKeysTest, AltCountsAsAModifier) {
  ShortcutKeys keys({{CommandId::PlayPause, {'P', kModAlt | kModCtrl}}});
  EXPECT_EQ("- - S0 S", Trace(keys, {Down(kLAlt), Down(kLCtrl), Down('P'), Up('P')}));
  EXPECT_EQ(kModAlt | kModCtrl, keys.Modifiers());
}

}  // namespace
}  // namespace plk
