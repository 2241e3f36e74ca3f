// The keyboard hook's rules: which key events are swallowed, which command each runs, and when
// the mask key goes out.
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
// posted, with "+m" when the mask key is sent and "+f" when the command needs the foreground.
// Unless `passMask` is false, the mask key's release then passes the hook, as it does at once
// when the hook sends it.
std::string Trace(ShortcutKeys& keys, const std::vector<Event>& events, bool passMask = true) {
  std::string trace;
  for (const Event& e : events) {
    const KeyVerdict v = keys.OnKey(e.vk, e.up, false);
    if (!trace.empty()) trace += ' ';
    trace += v.swallow ? "S" : "-";
    if (v.command >= 0) trace += std::to_string(v.command);
    if (v.sendMask) trace += "+m";
    if (v.foreground) trace += "+f";
    // The mask key passes the hook before the next key, as when sent from inside it.
    if (v.sendMask && passMask) keys.OnKey(kMaskKey, true, true);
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
      {"a prompt command sends the mask key at each new press, not at repeats",
       {Down(kLWin), Down(kLShift), Down('X'), Down('X'), Up('X'), Down('X')}, "- - S26+m+f S26 S S26+m+f"},
      {"Win's release always passes: the mask key went out at the combination",
       {Down(kLWin), Down(kRight), Up(kLWin), Up(kRight)}, "- S2+m - S"},
      {"each new Win press is masked again", {Down(kLWin), Down(kRight), Up(kRight), Up(kLWin), Down(kRWin),
       Down(kUp), Up(kUp), Up(kRWin)}, "- S2+m S - - S9+m S -"},
  };
  for (const Case& c : cases) {
    ShortcutKeys keys = DefaultsHeldByTheShell();
    EXPECT_EQ(c.trace, Trace(keys, c.events)) << c.what;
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

TEST(ShortcutKeysTest, AWinReleaseAheadOfTheMaskKeyWaitsForIt) {
  ShortcutKeys keys = DefaultsHeldByTheShell();
  EXPECT_EQ("- S2+m", Trace(keys, {Down(kLWin), Down(kRight)}, false));
  // Win's release came in before the mask key went by: held back, then sent at the mask's release.
  EXPECT_EQ("S", Trace(keys, {Up(kLWin)}));
  EXPECT_EQ(0, keys.OnKey(kMaskKey, false, true).releaseWin);
  const KeyVerdict maskUp = keys.OnKey(kMaskKey, true, true);
  EXPECT_FALSE(maskUp.swallow);
  EXPECT_EQ(kLWin, maskUp.releaseWin);
  // The release sent in its place is injected and passes; the swallowed Right's release too.
  EXPECT_FALSE(keys.OnKey(kLWin, true, true).swallow);
  EXPECT_EQ("S", Trace(keys, {Up(kRight)}));
  // Once the mask key has passed, a release passes at once.
  EXPECT_EQ("- S2+m", Trace(keys, {Down(kRWin), Down(kRight)}, false));
  EXPECT_EQ(0, keys.OnKey(kMaskKey, true, true).releaseWin);
  EXPECT_EQ("S -", Trace(keys, {Up(kRight), Up(kRWin)}));
  // A mask key that could not be sent gives the held-back release at once.
  EXPECT_EQ("- S2+m S", Trace(keys, {Down(kLWin), Down(kRight), Up(kLWin)}, false));
  EXPECT_EQ(kLWin, keys.MaskNotSent());
  EXPECT_EQ(0, keys.OnKey(kMaskKey, true, true).releaseWin);
}

TEST(ShortcutKeysTest, AHookInstalledWhileKeysAreHeldLearnsThem) {
  ShortcutKeys keys = DefaultsHeldByTheShell();
  // Win and Shift went down before this hook: Up is Volume Up, and the first one masks.
  keys.LearnHeldModifiers({kLWin});
  EXPECT_EQ("S9+m S S9 S -", Trace(keys, {Down(kUp), Up(kUp), Down(kUp), Up(kUp), Up(kLWin)}));
  keys.LearnHeldModifiers({kRWin, kRShift});
  EXPECT_EQ(kModWin | kModShift, keys.Modifiers());
  EXPECT_EQ("S21+m", Trace(keys, {Down(kRight)}));
  // Learned again with nothing held: what this hook saw go down is forgotten too.
  keys.LearnHeldModifiers({});
  EXPECT_EQ(0, keys.Modifiers());
  EXPECT_EQ("S", Trace(keys, {Up(kRight)})) << "the press was swallowed, so is its release";
  EXPECT_EQ("- -", Trace(keys, {Down(kUp), Up(kUp)}));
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
