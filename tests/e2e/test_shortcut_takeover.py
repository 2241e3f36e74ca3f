"""The combinations Windows 10 and 11's shell holds, taken over with a low-level keyboard hook once
the user has said so, and only those in Windows' own list. Under Wine the shell holds nothing: a
helper process of the tests holds them with RegisterHotKey first, as the shell would (for a
combination outside Windows' list it stands for another program), and reports any WM_HOTKEY it
gets. Keys are real presses (xdotool) into a Wine window that has the X focus."""
import subprocess
import unittest

import events
import names
import plk
import test_installer
import test_prefs
from test_commands import AGENT_WINDOW, QUIET, CommandCase

# The default bindings Windows' shell holds (its published shortcut list): 24 of the 28 bound.
SHELL_HELD = [
    ("MOD_WIN", "0x50"), ("MOD_WIN", "VK_LEFT"), ("MOD_WIN", "VK_RIGHT"), ("MOD_WIN", "VK_UP"),
    ("MOD_WIN", "VK_DOWN"), ("MOD_WIN+MOD_SHIFT", "VK_LEFT"), ("MOD_WIN+MOD_SHIFT", "VK_RIGHT"),
    ("MOD_WIN+MOD_SHIFT", "VK_DOWN"),
    *[("MOD_WIN", hex(ord(c))) for c in "0123456ACQSXZJ"],
    ("MOD_WIN+MOD_SHIFT", "0x53"), ("MOD_WIN+MOD_SHIFT", "0x36"),
]
# The combination Windows keeps even from hooks: Win + L, bound here to Tag.
WIN_L = ("MOD_WIN", "0x4C")
MASK = "0xE8"


def pairs(held):
    return [value for pair in held for value in pair]


class TakeoverCase(CommandCase):
    """The stand-in shell holds its combinations before the agent starts; the user has said that
    Windows' shortcuts are taken over."""

    held = SHELL_HELD
    settings = {"TakeOverShortcuts": 1}

    def setUp(self):
        plk.refused_hotkeys_path().unlink(missing_ok=True)
        self.holder = plk.Process(plk.PROBE, "hotkey-hold", *pairs(self.held), "--timeout", "120000")
        # Ended even when setUp fails half-way (tearDown then does not run).
        self.addCleanup(self.holder.kill)
        self.assertTrue(plk.wait_until(lambda: "held" in self.holder.output()), self.holder.output())
        super().setUp()

    def key(self, *keys):
        plk.focus_player()
        subprocess.run(["xdotool", "key", "--delay", "30", *keys], capture_output=True, timeout=10)

    def shell_got(self):
        """The holder's WM_HOTKEYs so far, as positions in its list."""
        return [line for line in self.holder.output().split("\n") if line.startswith("hotkey ")]

    def refused_lines(self):
        return plk.refused_hotkeys_path().read_bytes().decode("utf-8").splitlines()

    def what_happened(self):
        """Where a key press went, for a failure's message."""
        agent = self.log.texts("command") + [p for p in self.log.pairs("hotkey") if p[0] != events.HOTKEY_TAKEN_OVER]
        return f"keyboard on {plk.focused_window_name()!r}; agent logged {agent}; shell got {self.shell_got()}"


class ShellHeldDefaultsTest(TakeoverCase):
    def test_every_default_the_shell_holds_is_taken_over_and_none_is_told(self):
        self.assertTrue(plk.wait_until(lambda: len(self.refused_lines()) == 24), self.log.texts("hotkey"))
        self.assertTrue(all(line.endswith("\ttaken over from Windows") for line in self.refused_lines()),
                        self.refused_lines())
        hotkey_log = self.log.pairs("hotkey")
        self.assertEqual(sum(name == events.HOTKEY_TAKEN_OVER for name, _ in hotkey_log), 24, hotkey_log)
        self.assertIn((events.HOTKEY_TAKEN_OVER, "Next Track (Win + Right)"), hotkey_log)
        told = (events.HOTKEY_REFUSED, events.HOTKEY_REFUSAL_TOLD_BY_BALLOON, events.HOTKEY_REFUSAL_TOLD_ON_DISPLAY)
        self.assertFalse([p for p in hotkey_log if p[0] in told], hotkey_log)

    def test_real_presses_run_the_agents_commands_and_never_the_shells(self):
        self.fresh()
        self.key("super+Right")
        self.assertTrue(self.wait_call("call app.NextTrack"), self.log.texts("command"))
        self.assertTrue(self.wait_state("track.name", "Two"))
        # Win + Shift + Right is Fast Forward's, not another Next Track.
        self.fresh()
        # Next Track closed track navigation for a moment: pressed again, as a user would, until
        # it runs.
        def fast_forward_ran():
            self.key("super+shift+Right")
            return self.log.wait_ran("FastForward", timeout=0.5)
        self.assertTrue(plk.wait_until(fast_forward_ran, timeout=5), self.log.texts("command"))
        self.assertTrue(plk.wait_until(lambda: any(c.startswith("put app.PlayerPosition ") for c in self.calls())),
                        self.calls())
        self.assertNotIn("call app.NextTrack", self.calls())
        # A letter, a digit and the Shift + letter the screenshot tool holds.
        self.key("super+3")
        self.assertTrue(self.wait_state("track.rating", "60"), self.state())
        self.key("super+z")
        self.assertTrue(self.log.wait_ran("NextAlbum"), self.log.texts("command"))
        self.assertEqual(self.shell_got(), [], "the shell got a key the agent took over")

    def test_a_held_win_up_keeps_raising_the_volume(self):
        plk.focus_player()
        subprocess.run(["xdotool", "keydown", "super", "keydown", "Up"], timeout=10)
        try:
            reached = plk.wait_until(lambda: int(self.state().get("volume", "0")) >= 65, timeout=10)
        finally:
            subprocess.run(["xdotool", "keyup", "Up", "keyup", "super"], timeout=10)
        self.assertTrue(reached, f"volume {self.state().get('volume')}, commands {self.log.texts('command')}")
        self.assertEqual(self.shell_got(), [])


class StartMenuMaskTest(TakeoverCase):
    """A hook of the test's own, installed before the agent's, sees what passes on to the shell."""

    def setUp(self):
        self.watcher = plk.Process(plk.PROBE, "key-watch", "--timeout", "120000")
        self.addCleanup(self.watcher.kill)
        self.assertTrue(plk.wait_until(lambda: "watching" in self.watcher.output()))
        super().setUp()

    def events(self):
        return [line for line in self.watcher.output().split("\n") if line.startswith(("down", "up"))]

    def what_happened(self):
        return f"{super().what_happened()}; the shell's hook saw {self.events()}"

    def after_mark(self, start):
        return self.events()[start:]

    @staticmethod
    def win_releases(seen):
        """Where the shell saw Win go up: the user's release, or the one the agent sent in its
        place after holding it back."""
        return [i for i, e in enumerate(seen) if e in ("up 0x5B", "up 0x5B injected")]

    def test_releasing_win_after_a_taken_combination_sends_the_mask_key_first(self):
        start = len(self.events())
        self.key("super+Right")
        self.assertTrue(self.wait_call("call app.NextTrack"), self.what_happened())
        self.assertTrue(plk.wait_until(lambda: self.win_releases(self.after_mark(start))), self.what_happened())
        seen = self.after_mark(start)
        self.assertNotIn("down 0x27", seen, "the shell saw the key the agent took")
        self.assertNotIn("up 0x27", seen)
        self.assertIn(f"down {MASK} injected", seen)
        self.assertIn(f"up {MASK} injected", seen)
        self.assertLess(seen.index(f"up {MASK} injected"), self.win_releases(seen)[0], self.what_happened())
        self.assertEqual(sum(e.startswith(f"down {MASK}") for e in seen), 1, seen)
        self.assertEqual(len(self.win_releases(seen)), 1, seen)

        # Win + B is nobody's: it passes whole, and nothing is sent. xdotool lets the keys of a
        # combination go in the order it pressed them: B's release comes last.
        start = len(self.events())
        self.key("super+b")
        self.assertTrue(plk.wait_until(lambda: "up 0x42" in self.after_mark(start)), self.what_happened())
        seen = self.after_mark(start)
        chord = [e for e in seen if "0x5B" in e or "0x42" in e]
        self.assertEqual(chord, ["down 0x5B", "down 0x42", "up 0x5B", "up 0x42"], self.what_happened())
        self.assertFalse([e for e in seen if MASK in e], seen)
        # Right's release, swallowed, came after Win's: it would show by now.
        self.assertFalse([e for e in seen if "0x27" in e], seen)


class SettingOffTest(TakeoverCase):
    # A file from before the setting: its owner never chose to give Windows' keys away.
    settings = {}

    def test_a_file_without_the_setting_leaves_the_shell_its_combinations_and_the_user_is_told(self):
        self.assertNotIn("TakeOverShortcuts", plk.read_config())
        self.assertTrue(self.log.wait_detail(events.HOTKEY_REFUSED, "Next Track (Win + Right)"),
                        self.log.texts("hotkey"))
        self.assertFalse(self.log.named(events.HOTKEY_TAKEN_OVER))
        self.assertTrue(plk.wait_until(lambda: len(self.refused_lines()) == 24))
        self.assertFalse([line for line in self.refused_lines() if "taken over" in line])
        self.fresh()
        self.key("super+Right")
        right = SHELL_HELD.index(("MOD_WIN", "VK_RIGHT"))
        self.assertTrue(plk.wait_until(lambda: f"hotkey {right}" in self.shell_got()), self.holder.output())
        self.assertNotIn("call app.NextTrack", self.calls())


class KeptByWindowsTest(TakeoverCase):
    held = SHELL_HELD + [WIN_L]
    settings = {"TakeOverShortcuts": 1, "ShowInTray": 0}
    hotkeys = {"Tag": (8, 0x4C)}

    def test_win_l_stays_refused_and_is_told(self):
        told = "Plektra could not register this hotkey:\nTag (Win + L)"
        self.assertTrue(self.log.wait_detail(events.HOTKEY_REFUSAL_TOLD_ON_DISPLAY, told), self.log.texts("hotkey"))
        self.assertIn((events.HOTKEY_REFUSED, "Tag (Win + L)"), self.log.pairs("hotkey"))
        self.assertIn((events.HOTKEY_TAKEN_OVER, "Next Track (Win + Right)"), self.log.pairs("hotkey"))
        self.assertIn("32 76 8\tTag\tWin + L\trefused", self.refused_lines())


class AnotherProgramsCombinationTest(TakeoverCase):
    """Ctrl + Alt + P is no shortcut of Windows: whoever holds it is another program, whose key it
    stays whatever the setting says."""

    CTRL_ALT_P = ("MOD_CONTROL+MOD_ALT", "0x50")
    held = SHELL_HELD + [CTRL_ALT_P]
    settings = {"TakeOverShortcuts": 1, "ShowInTray": 0}
    hotkeys = {"NextTrack": (3, 0x50)}

    def test_it_is_never_taken_and_is_told_as_used_by_another_program(self):
        told = "Plektra could not register this hotkey:\nNext Track (Ctrl + Alt + P): used by another program"
        self.assertTrue(self.log.wait_detail(events.HOTKEY_REFUSAL_TOLD_ON_DISPLAY, told), self.log.texts("hotkey"))
        self.assertIn((events.HOTKEY_HELD_BY_OTHER, "Next Track (Ctrl + Alt + P)"), self.log.pairs("hotkey"))
        self.assertIn("2 80 3\tNext Track\tCtrl + Alt + P\tused by another program", self.refused_lines())
        # Windows' own are still taken over beside it.
        self.assertIn((events.HOTKEY_TAKEN_OVER, "Play/Pause (Win + P)"), self.log.pairs("hotkey"))
        self.fresh()
        self.key("ctrl+alt+p")
        ctrl_alt_p = self.held.index(self.CTRL_ALT_P)
        self.assertTrue(plk.wait_until(lambda: f"hotkey {ctrl_alt_p}" in self.shell_got()), self.what_happened())
        self.assertNotIn("call app.NextTrack", self.calls())
        self.assertFalse(self.log.names("command"), self.what_happened())

    def test_the_settings_tool_marks_each_in_the_same_words(self):
        self.assertTrue(self.log.wait_detail(events.HOTKEY_HELD_BY_OTHER, "Next Track (Ctrl + Alt + P)"))
        sheet = test_prefs.Sheet(self)
        self.addCleanup(lambda: sheet.proc.running() and plk.probe(
            "post", "--hwnd", sheet.hwnd, str(names.PSM_PRESSBUTTON), str(names.PSBTN_CANCEL)))
        sheet.show(test_prefs.HOTKEYS)
        page = test_prefs.HotkeysPageTest
        rc, rows = plk.probe("list-items", *sheet.control(test_prefs.HOTKEYS, page.COMMANDS))
        self.assertEqual(rc, 0)
        self.assertEqual(rows[:3], ["Play/Pause\tWin + P (taken over from Windows)",
                                    "Previous Track\tWin + Left (taken over from Windows)",
                                    "Next Track\tCtrl + Alt + P (used by another program)"])
        self.assertEqual(rows[25], "Show Settings\tWin + Ctrl + Shift + S")
        sheet.select(test_prefs.HOTKEYS, page.COMMANDS, 2, test_prefs.LB_SETCURSEL, test_prefs.LBN_SELCHANGE)
        self.assertTrue(plk.wait_until(lambda: sheet.text(test_prefs.HOTKEYS, page.CONFLICT) ==
                                       "Used by another program: Plektra cannot have it; choose other keys."),
                        sheet.text(test_prefs.HOTKEYS, page.CONFLICT))
        sheet.press(names.PSBTN_CANCEL)
        self.assertEqual(sheet.closed(), 0)


class SuspendedWhileTheSettingsToolIsOpenTest(TakeoverCase):
    def test_suspended_the_shell_gets_its_keys_back_and_resumed_the_agent_again(self):
        right = SHELL_HELD.index(("MOD_WIN", "VK_RIGHT"))
        # Only a running settings tool can have the hotkeys released: one runs (the request
        # below names no process, as an older tool's), its sheet closed again so the keys go
        # where they went before.
        tool = plk.Process(plk.BIN / "PlektraPrefs.exe")
        self.addCleanup(tool.kill)
        sheet = ("--title", names.SETTINGS_TITLE, "--class", names.DIALOG_CLASS)
        self.assertEqual(plk.probe("wait", *sheet, "--visible", "--timeout", "15000")[0], 0)
        self.addCleanup(plk.probe, "post", *sheet, str(names.PSM_PRESSBUTTON), str(names.PSBTN_CANCEL))
        self.assertEqual(plk.probe("send", *AGENT_WINDOW, plk.WM_SUSPENDHOTKEYS, "1")[0], 0)
        self.fresh()
        self.key("super+Right")
        self.assertTrue(plk.wait_until(lambda: f"hotkey {right}" in self.shell_got()), self.holder.output())
        self.assertNotIn("call app.NextTrack", self.calls())

        self.assertEqual(plk.probe("send", *AGENT_WINDOW, plk.WM_SUSPENDHOTKEYS, "0")[0], 0)
        before = len(self.shell_got())
        self.key("super+Right")
        self.assertTrue(self.wait_call("call app.NextTrack"), self.log.texts("command"))
        self.assertEqual(len(self.shell_got()), before)


class PromptThroughTheHookTest(TakeoverCase):
    # Win + Shift + M, Windows' "restore minimized windows".
    held = SHELL_HELD + [("MOD_WIN+MOD_SHIFT", "0x4D")]
    hotkeys = {"SleepTimer": (12, 0x4D)}

    def test_sleep_timer_on_a_held_combination_gets_the_keyboard(self):
        self.key("super+shift+m")
        self.assertTrue(self.log.wait_detail(events.PROMPT_OPENED, "Sleep Timer: Set | Cancel"), self.log.texts("prompt"))
        focused = lambda: subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], capture_output=True,
                                         text=True).stdout.strip()
        self.assertTrue(plk.wait_until(lambda: focused() == names.PROMPT_TITLE, timeout=5), focused())
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        self.assertTrue(plk.wait_until(lambda: ("Sleep Timer", "-1") in self.log.values(events.PROMPT_ANSWERED, r"^(.*) answered (-?\d+)$")), self.log.texts("prompt"))
        self.assertEqual(self.shell_got(), [])


QUESTION = ("--class", names.DIALOG_CLASS, "--title", "Plektra", "--scope", "top", "--visible")
TAKE_OVER, KEEP = "1001", "1002"


class FirstStartQuestionTest(plk.AgentCase):
    """The first start after an installation asks once whether Windows' shortcuts among the
    hotkeys are taken over, when Windows (the stand-in shell) holds some of them."""

    def setUp(self):
        super().setUp()
        plk.refused_hotkeys_path().unlink(missing_ok=True)
        plk.config_path().unlink(missing_ok=True)
        self.mark = plk.appdata() / "first-start"
        self.addCleanup(self.mark.unlink, missing_ok=True)
        self.holder = None

    def hold_defaults(self):
        self.holder = plk.Process(plk.PROBE, "hotkey-hold", *pairs(SHELL_HELD), "--timeout", "120000")
        self.addCleanup(self.holder.kill)
        self.assertTrue(plk.wait_until(lambda: "held" in self.holder.output()), self.holder.output())

    def installed_config(self):
        """config.xml as the installer lays it down, with the installer's mark beside it, and
        settings that keep the start quiet (no player started, no update check)."""
        plk.write_config(settings={**QUIET, "ShowInTray": 0})
        self.mark.write_bytes(b"")

    def question(self):
        rc, out = plk.probe("wait", *QUESTION, "--timeout", "15000")
        self.assertEqual(rc, 0, f"no question: {self.log.texts('start')}")
        return out[0]

    def no_question(self):
        self.assertTrue(self.log.wait_named(events.AGENT_RUNNING, timeout=15), self.log.texts("start"))
        self.assertEqual(plk.probe("list", *QUESTION)[1], [])
        self.assertFalse(self.log.named(events.SHORTCUTS_QUESTION_ASKED), self.log.texts("start"))

    def refused_lines(self):
        return plk.refused_hotkeys_path().read_bytes().decode("utf-8").splitlines()

    def press_key(self, *keys):
        plk.focus_player()
        subprocess.run(["xdotool", "key", "--delay", "30", *keys], capture_output=True, timeout=10)

    def shell_got(self):
        return [line for line in self.holder.output().split("\n") if line.startswith("hotkey ")]

    def restart(self):
        # Closed as Windows closes it, so no "Quit iTunes?" is asked.
        plk.probe("post", *plk.MAIN_WINDOW, "WM_CLOSE")
        self.agent.wait(15)
        self.start_agent(config=False)

    def test_asked_once_without_settings_and_taking_over_is_saved(self):
        self.hold_defaults()
        self.start_player()
        self.start_agent(config=False)
        dialog = self.question()
        rc, text = plk.probe("msgbox-text", "--hwnd", dialog)
        self.assertEqual(rc, 0)
        shown = "\n".join(text)
        self.assertIn("Windows uses 24 of Plektra's hotkeys for its own shortcuts", shown)
        for line in ("Win + Right: Windows' snap window right (Plektra's Next Track)",
                     "Win + Shift + S: Windows' screen snip (Plektra's Show/Hide iTunes)",
                     "Win + 3: Windows' taskbar shortcut to a pinned app (Plektra's Rate Three)"):
            self.assertIn(line, shown)
        self.assertNotIn("Win + Ctrl + Shift + S", shown, "a combination Windows does not hold is named")
        # Nothing is taken while the question is open.
        self.assertNotIn("TakeOverShortcuts", plk.read_config())

        self.assertEqual(plk.probe("msgbox-press", "--hwnd", dialog, "--button", TAKE_OVER)[0], 0)
        self.assertTrue(self.log.wait_named(events.SHORTCUTS_TAKEN_OVER), self.log.texts("start"))
        self.assertTrue(plk.probe("gone", *QUESTION, "--timeout", "5000")[0] == 0, "the question stayed up")
        self.assertTrue(self.log.wait_named(events.AGENT_RUNNING))
        self.assertIn('<TakeOverShortcuts value="1"/>', plk.read_config())
        self.assertEqual(len(self.refused_lines()), 24)
        self.assertTrue(all(line.endswith("\ttaken over from Windows") for line in self.refused_lines()),
                        self.refused_lines())
        self.assertTrue(plk.wait_until(lambda: plk.itunes_state().get("sinks") == "1", timeout=15))
        self.press_key("super+Right")
        self.assertTrue(plk.wait_until(lambda: "call app.NextTrack" in plk.itunes_log()), self.log.texts("command"))
        self.assertEqual(self.shell_got(), [])

        # The next start asks nothing and keeps the answer.
        self.log.mark()
        self.restart()
        self.no_question()
        self.assertTrue(self.log.wait_detail(events.HOTKEY_TAKEN_OVER, "Next Track (Win + Right)"),
                        self.log.texts("hotkey"))

    def test_keeping_windows_shortcuts_is_saved_and_windows_keeps_them(self):
        self.hold_defaults()
        self.installed_config()
        self.start_player()
        self.start_agent(config=False)
        dialog = self.question()
        # A real click on the answer.
        rc, rect = plk.probe("rect", "--hwnd", dialog, "--child-id", KEEP)
        self.assertEqual(rc, 0, rect)
        left, top, right, bottom = map(int, rect[0].split())
        subprocess.run(["xdotool", "mousemove", str((left + right) // 2), str((top + bottom) // 2), "click", "1"],
                       check=True, timeout=10)
        self.assertTrue(self.log.wait_named(events.SHORTCUTS_KEPT), self.log.texts("start"))
        self.assertTrue(self.log.wait_named(events.AGENT_RUNNING))
        self.assertIn('<TakeOverShortcuts value="0"/>', plk.read_config())
        self.assertFalse(self.mark.exists())
        self.assertTrue(all(line.endswith("\theld by Windows") for line in self.refused_lines()), self.refused_lines())
        self.press_key("super+Right")
        right_key = SHELL_HELD.index(("MOD_WIN", "VK_RIGHT"))
        self.assertTrue(plk.wait_until(lambda: f"hotkey {right_key}" in self.shell_got()), self.holder.output())
        self.log.mark()
        self.restart()
        self.no_question()

    def test_not_asked_when_every_default_is_free(self):
        self.installed_config()
        self.start_agent(config=False)
        self.no_question()
        self.assertTrue(self.log.named(events.WELCOME_BY_BALLOON) + self.log.named(events.WELCOME_ON_DISPLAY),
                        self.log.texts("start"))
        self.assertNotIn("TakeOverShortcuts", plk.read_config())

    def test_not_asked_after_a_silent_installation_and_windows_keeps_its_shortcuts(self):
        if not test_installer.SETUP.exists():
            self.skipTest("the installer is not built")
        remove = lambda: test_installer.InstallerTest.remove_installation(self)
        self.addCleanup(remove)
        remove()
        self.hold_defaults()
        rc, out = plk.wine(test_installer.SETUP, "/S", timeout=120)
        self.assertEqual(rc, 0, out)
        self.assertEqual(self.mark.read_bytes(), b"silent")
        self.start_agent(config=False, exe=test_installer.INSTALLED_AGENT, window_timeout=15)
        self.no_question()
        self.assertTrue(self.log.named(events.SHORTCUTS_LEFT_INSTALLED_SILENTLY), self.log.texts("start"))
        self.assertNotIn("TakeOverShortcuts", plk.read_config())
        self.assertTrue(all(line.endswith("\theld by Windows") for line in self.refused_lines()), self.refused_lines())


if __name__ == "__main__":
    unittest.main()
