"""What passes the keyboard hook on to the shell: a hook of the test's own, installed before the
agent's, sees what the shell would (key-watch); a process of the tests holds the combinations
Windows 10/11's shell holds (hotkey-hold); a window of the tests notes each character it gets and
whether Win was down for it (typing-window). The take-over is switched on explicitly."""
import subprocess
import unittest

import events
import plk
from names import PROMPT_TITLE, PSBTN_CANCEL, PSM_PRESSBUTTON
from test_shortcut_takeover import MASK, SHELL_HELD, TakeoverCase

WIN_B = ("MOD_WIN", "0x42")  # Windows' "focus the notification area"
MODIFIERS = {"0x10", "0x11", "0x12", "0x5B", "0x5C", "0xA0", "0xA1", "0xA2", "0xA3", "0xA4", "0xA5"}


class WatchedCase(TakeoverCase):
    settings = {"TakeOverShortcuts": 1}

    def setUp(self):
        self.watcher = plk.Process(plk.PROBE, "key-watch", "--timeout", "120000")
        self.addCleanup(self.watcher.kill)
        self.assertTrue(plk.wait_until(lambda: "watching" in self.watcher.output()))
        super().setUp()
        self.assertTrue(plk.wait_until(lambda: self.log.named(events.HOOK_INSTALLED)), self.log.texts("hotkey"))

    def events(self):
        return [line for line in self.watcher.output().split("\n") if line.startswith(("down", "up"))]

    def injected(self, since=0):
        return [e for e in self.events()[since:] if e.endswith(" injected")]

    def what_happened(self):
        return f"{super().what_happened()}; the shell's hook saw {self.events()[-40:]}"


class KeyStormTest(WatchedCase):
    held = SHELL_HELD + [WIN_B]
    hotkeys = {"ShowRate": (8, 0x42)}  # Win + B, taken over too
    ROUNDS = 200

    def test_a_storm_at_one_millisecond_leaks_nothing_and_leaves_win_up(self):
        typing = plk.Process(plk.PROBE, "typing-window", "--timeout", "120000")
        self.addCleanup(typing.kill)
        self.assertTrue(plk.wait_until(lambda: "ready" in typing.output()))
        plk.give_x_focus(plk.x_windows("--name", "plk-probe typing")[0], "the typing window")
        start = len(self.events())
        chars = lambda: [line for line in typing.output().split("\n") if line.startswith("char ")]
        keys = ["super+Right", "super+b", "x", "super+Up", "y"] * self.ROUNDS
        subprocess.run(["xdotool", "key", "--delay", "1", *keys], timeout=120)
        self.assertTrue(plk.wait_until(lambda: len(chars()) >= 2 * self.ROUNDS, timeout=20),
                        f"{len(chars())} characters")
        self.assertTrue(plk.wait_until(lambda: plk.probe("key-down", "0x5B")[0] == 1, timeout=5), "Win stays down")
        got = chars()
        self.assertEqual([c for c in got if c.endswith(" win")], [], "characters came with Win down")
        self.assertEqual(sorted(set(got)), ["char 0x78", "char 0x79"], "a key of a taken combination came through")
        self.assertEqual((got.count("char 0x78"), got.count("char 0x79")), (self.ROUNDS, self.ROUNDS))
        self.assertEqual(self.shell_got(), [], "the shell got a combination")
        seen = self.events()[start:]
        for key in ("0x27", "0x26", "0x42"):
            self.assertNotIn(f"down {key}", seen, f"the shell's hook saw {key}")
        # Each Win press went with a taken key, so the mask key went out before each Win release.
        pressed = False
        for i, event in enumerate(seen):
            if event == "down 0x5B":
                pressed, masked = True, False
            elif event == f"up {MASK} injected":
                masked = True
            elif event == "up 0x5B":
                self.assertTrue(pressed and masked, f"Win went up unmasked at {i}: {seen[max(0, i - 8):i + 4]}")
                pressed = False


class InjectedKeysTest(WatchedCase):
    def test_an_injected_win_right_passes_the_hook_untouched(self):
        start = len(self.events())
        plk.focus_player()
        self.assertEqual(plk.probe("key-send", "0x5B", "0x27", "0x27:up", "0x5B:up")[0], 0)
        expected = ["down 0x5B injected", "down 0x27 injected", "up 0x27 injected", "up 0x5B injected"]
        self.assertTrue(plk.wait_until(lambda: self.events()[start:] == expected), self.what_happened())
        right = SHELL_HELD.index(("MOD_WIN", "VK_RIGHT"))
        self.assertTrue(plk.wait_until(lambda: self.shell_got() == [f"hotkey {right}"]), self.what_happened())
        self.assertNotIn("NextTrack", [key for _, key in self.log.commands()], self.log.texts("command"))


class ForegroundWithoutInventedKeysTest(WatchedCase):
    """The commands that need the foreground, on combinations Windows keeps: Show/Hide on Win +
    Shift + S (the screen snip), Sleep Timer on Win + Shift + M (restore minimized windows), Show
    Settings on Win + Ctrl + D (a new virtual desktop)."""

    held = SHELL_HELD + [("MOD_WIN+MOD_SHIFT", "0x4D"), ("MOD_WIN+MOD_CONTROL", "0x44")]
    hotkeys = {"SleepTimer": (12, 0x4D), "ShowSettings": (10, 0x44)}

    def assert_only_the_mask_was_injected(self, start, what):
        injected = self.injected(start)
        self.assertTrue(injected, f"{what}: no mask key")
        self.assertEqual({e.split()[1] for e in injected}, {MASK}, f"{what}: {self.what_happened()}")
        self.assertFalse(self.log.named(events.FOREGROUND_HOTKEY_MISSED), what)

    def test_the_prompt_show_hide_and_settings_get_the_foreground_with_only_the_mask_key_sent(self):
        from test_prefs import Sheet
        self.assertFalse(self.log.named(events.FOREGROUND_HOTKEY_REFUSED), self.log.texts("hotkey"))
        # The mask key is the hook thread's hotkey with the modifiers of Sleep Timer and Show/Hide
        # (Win + Shift) and of Show Settings (Win + Ctrl); its WM_HOTKEY hands each command on.
        held = self.log.wait_named(events.FOREGROUND_HOTKEYS_HELD)
        self.assertEqual([e["detail"] for e in held], ["the mask key with the modifiers 0xA 0xC"], self.log.texts("hotkey"))
        start = len(self.events())
        self.key("super+shift+m")
        self.assertTrue(self.log.wait_detail(events.PROMPT_OPENED, "Sleep Timer: Set | Cancel"), self.what_happened())
        self.assertTrue(plk.wait_until(lambda: plk.focused_window_name() == PROMPT_TITLE, timeout=5),
                        plk.focused_window_name())
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        self.assertTrue(plk.wait_until(lambda: ("Sleep Timer", "-1") in self.log.values(events.PROMPT_ANSWERED, r"^(.*) answered (-?\d+)$")), self.log.texts("prompt"))
        self.assert_only_the_mask_was_injected(start, "Sleep Timer")

        start = len(self.events())
        self.key("super+shift+s")
        self.assertTrue(self.log.wait_ran("ShowHide"), self.what_happened())
        self.assert_only_the_mask_was_injected(start, "Show/Hide")

        start = len(self.events())
        self.key("super+ctrl+d")
        sheet = Sheet(self)
        self.assert_only_the_mask_was_injected(start, "Show Settings")
        plk.probe("post", "--hwnd", sheet.hwnd, str(PSM_PRESSBUTTON), str(PSBTN_CANCEL))
        sheet.closed()
        self.assertEqual(self.shell_got(), [])
        self.assertFalse([e for e in self.events() if e.split()[1] in MODIFIERS and e.endswith("injected")])


if __name__ == "__main__":
    unittest.main()
