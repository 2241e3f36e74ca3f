"""The keyboard hook over time: after long pauses, after Windows dropped it, and installed again
while the user holds Win. Combinations Windows 10/11's shell holds are held by a process of the
tests (as in test_shortcut_takeover); the take-over is switched on explicitly."""
import re
import subprocess
import time
import unittest

import events
import names
import plk
from names import AGENT_WINDOW
from test_shortcut_takeover import SHELL_HELD, TakeoverCase

WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC = 0x0218, 0x12
DROP_HOOK, DROP_COOKIE = names.DROP_HOOK, names.DROP_COOKIE
UP = SHELL_HELD.index(("MOD_WIN", "VK_UP"))


class HookCase(TakeoverCase):
    settings = {"TakeOverShortcuts": 1}

    def hook_installs(self):
        return self.log.named(events.HOOK_INSTALLED)

    def press_next_track(self):
        """A real Win + Right: True when the agent ran Next Track for it."""
        self.fresh()
        self.key("super+Right")
        return self.wait_call("call app.NextTrack")


class LongPausesTest(HookCase):
    # Windows and Wine judge a thread that has not asked for messages for 5 s as hung; 10 s is the
    # first pause past that, 60 s one past any timer of a minute. 70 s of pauses in all.
    def test_presses_after_long_pauses_are_taken_over(self):
        self.assertTrue(plk.wait_until(self.hook_installs), self.log.texts("hotkey"))
        since_start = plk.AgentLog()
        for pause in (10, 60):
            time.sleep(pause)  # the pause, without a key, is what is tested
            self.assertTrue(self.press_next_track(), f"after {pause} s: {self.what_happened()}")
        self.assertEqual(self.shell_got(), [])
        # Not lost and put back: the first hook took every press.
        self.assertFalse(since_start.named(events.HOOK_DROPPED) + since_start.named(events.HOOK_INSTALLED),
                         since_start.texts("hotkey"))


class DroppedHookTest(HookCase):
    def drop(self, cookie, pid):
        self.assertEqual(plk.probe("post", "--thread", self.thread, str(DROP_HOOK), str(cookie), str(pid))[0], 0)

    def test_a_dropped_hook_is_noticed_and_works_again_by_the_next_press(self):
        self.assertTrue(plk.wait_until(self.hook_installs), self.log.texts("hotkey"))
        self.thread = re.search(r"on thread (\d+)", self.hook_installs()[-1]["detail"]).group(1)
        rc, out = plk.probe("pid", *AGENT_WINDOW)
        self.assertEqual(rc, 0)
        pid = int(out[0])
        # Asked without the cookie or from the wrong process's view, the thread does nothing.
        self.drop(0, pid)
        self.drop(DROP_COOKIE, pid + 4)
        self.assertTrue(self.press_next_track(), self.what_happened())
        self.assertFalse(self.log.named(events.HOOK_REMOVED_ON_REQUEST))

        self.drop(DROP_COOKIE, pid)
        self.assertTrue(self.log.wait_named(events.HOOK_REMOVED_ON_REQUEST), self.log.texts("hotkey"))
        # The first press after the drop shows the hook is gone (here already its Win) and may go
        # its usual way, as on Windows; the next one is the agent's.
        volume = int(self.state()["volume"])
        self.key("super+Up")
        self.assertTrue(self.log.wait_named(events.HOOK_DROPPED), self.what_happened())
        self.key("super+Up")
        agents = lambda: 2 - len(self.shell_got())
        self.assertTrue(plk.wait_until(lambda: int(self.state()["volume"]) == volume + 5 * agents()),
                        f"volume {self.state()['volume']} from {volume}: {self.what_happened()}")
        self.assertIn(self.shell_got(), ([], [f"hotkey {UP}"]), self.what_happened())
        self.assertTrue(plk.wait_until(lambda: self.log.ran().count("VolumeUp") == agents()),
                        self.what_happened())


class HeldWinAcrossAReinstallTest(HookCase):
    """The user holds Win while the hook is installed again, then presses Up three times."""

    def reload(self):
        plk.probe("post", *AGENT_WINDOW, str(plk.WM_RELOADSETTINGS))

    def resume(self):
        plk.probe("post", *AGENT_WINDOW, str(WM_POWERBROADCAST), str(PBT_APMRESUMEAUTOMATIC))

    def settings_tool_closed(self):
        from test_prefs import Sheet
        sheet = Sheet(self)
        plk.probe("post", "--hwnd", sheet.hwnd, str(names.PSM_PRESSBUTTON), str(names.PSBTN_CANCEL))
        sheet.closed()

    def test_win_held_across_a_reload_a_resume_and_the_settings_tools_close_keeps_working(self):
        self.assertTrue(plk.wait_until(self.hook_installs), self.log.texts("hotkey"))
        for what, reinstall in (("a reload", self.reload), ("a resume", self.resume),
                                ("the settings tool's close", self.settings_tool_closed)):
            with self.subTest(what):
                installs = len(self.hook_installs())
                volume = int(self.state()["volume"])
                plk.focus_player()
                subprocess.run(["xdotool", "keydown", "super"], timeout=10)
                try:
                    reinstall()
                    self.assertTrue(plk.wait_until(lambda: len(self.hook_installs()) > installs),
                                    f"no new hook after {what}: {self.log.texts('hotkey')}")
                    plk.focus_player()
                    for _ in range(3):
                        subprocess.run(["xdotool", "key", "Up"], timeout=10)
                    raised = plk.wait_until(lambda: int(self.state()["volume"]) == volume + 15)
                finally:
                    subprocess.run(["xdotool", "keyup", "super"], timeout=10)
                self.assertTrue(raised, f"volume {self.state()['volume']} from {volume}: {self.what_happened()}")
                self.assertEqual(self.log.ran().count("VolumeUp"), 3, self.what_happened())
                self.assertEqual(self.shell_got(), [], self.what_happened())
                self.fresh()


if __name__ == "__main__":
    unittest.main()
