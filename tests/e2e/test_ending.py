"""The agent's end while the player fails: an exit while the player hangs, shows a modal dialog or
rejects every call, the session's end during a call that waits, and the user quitting the player
right after a track change and a command. The agent is gone in time, holds none of the player's
objects, and leaves nothing in the temporary folder."""
import time
import unittest

import events
import plk
from fault_case import AGENT_WINDOW, IDM_EXIT, SETTINGS, WM_LBUTTONDBLCLK, FaultCase


class BoundedExitTest(FaultCase):
    """Exit with "quit iTunes" while the player hangs, shows a modal dialog or rejects every call:
    the agent is gone within 5 s, with iTunes' title put back and no cover file left."""
    settings = {**SETTINGS, "QuitiTunesOnExit": 1, "PromptQuitiTunes": 0}

    def play_with_cover(self):
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.assertTrue(self.wait_state("window.title", "Harbour Lights - Marta Vell"))
        self.assertTrue(plk.wait_until(plk.art_files), "no cover file to begin with")

    def exit_during(self, fault, ms, hold_until, window_answers=True):
        self.play_with_cover()
        self.assertEqual(plk.itunes_ctl(fault, str(ms))[0], 0)
        self.assertTrue(hold_until())
        started = time.monotonic()
        plk.probe("post", *AGENT_WINDOW, "WM_COMMAND", str(IDM_EXIT))
        self.assertEqual(self.agent.wait(10), 0)
        took = time.monotonic() - started
        print(f"\n    exit during {fault} {ms} took {took:.2f} s")
        self.assertLess(took, 5.0)
        self.assertEqual(plk.art_files(), [])
        # A window that answers gets its own title back; a hung one cannot be waited for.
        if window_answers:
            self.assertTrue(self.wait_state("window.title", "iTunes"), plk.itunes_state().get("window.title"))

    def test_exit_while_the_player_hangs(self):
        # It announces the hang, then hangs; for twice the exit's bound, so that an exit that
        # waited for it would miss the bound, and the test waits no longer for the hang to end.
        self.exit_during("block", 10000, lambda: plk.wait_until(self.player_hung, timeout=5), window_answers=False)

    def test_exit_while_the_player_shows_a_modal_dialog(self):
        self.exit_during("modal", 30000, lambda: self.wait_state("calls", "refused", timeout=3))

    def test_exit_while_the_player_rejects_every_call(self):
        self.exit_during("reject", 30000, lambda: True)


class SessionEndTest(FaultCase):
    def test_the_sessions_end_during_a_pending_call_leaves_nothing_behind(self):
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.assertTrue(self.wait_state("window.title", "Harbour Lights - Marta Vell"))
        self.assertTrue(plk.wait_until(plk.art_files), "no cover file to begin with")
        self.assertTrue(plk.wait_until(lambda: plk.probe("tray", *AGENT_WINDOW)[0] == 0), "no tray icon to begin with")
        # 12 s: the agent's end comes within 5 s of the session's end, well before the hang's.
        self.hang_player(12000)
        seen = len(self.log.names("command"))
        self.command()  # a call to the player that waits for the hang
        self.assertTrue(plk.wait_until(lambda: len(self.log.names("command")) > seen, timeout=3))
        # Sent to every window as the system does, each answering before the next is asked.
        for message, ended in (("WM_QUERYENDSESSION", "0"), ("WM_ENDSESSION", "1")):
            plk.probe("broadcast", message, ended, "0", "--timeout", "1000")
        ended = time.monotonic()
        # Windows may end the process as soon as WM_ENDSESSION has been answered: by then
        # everything is put back, although the call to the player is still waiting (and the
        # agent, whose own thread never waits for the player, may well have ended already).
        self.assertNotEqual(plk.probe("tray", *AGENT_WINDOW)[0], 0, "the tray icon was left behind")
        self.assertEqual(plk.art_files(), [])
        self.assertNotEqual(plk.probe("hotkey-held", "MOD_WIN", "VK_RIGHT")[0], 0, "a hotkey was left held")
        self.assertEqual(self.agent.wait(10), 0)
        self.assertLess(time.monotonic() - ended, 5.0)


class QuitTest(FaultCase):
    def test_a_user_quit_after_a_track_change_and_a_command_finds_nothing_held(self):
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.assertEqual(plk.itunes_ctl("next")[0], 0)
        self.assertTrue(self.wait_state("window.title", "Tidewater - Marta Vell"))
        self.command()
        self.assertTrue(self.wait_state("track.rating", "60"))
        self.assertEqual(plk.itunes_ctl("quit")[0], 0)
        self.assertEqual(self.itunes.wait(4), 0, "the player waited for objects the agent still held")
        self.assertIn("quit held=0", self.itunes.output())
        self.itunes = None
        self.assertTrue(plk.wait_until(lambda: "Plektra\nNot Connected" in self.log.details(events.TRAY_TOOLTIP_SET), timeout=3))
        self.assert_answers(0.5)
        # A later Connect works (the tray's double-click while not connected).
        self.itunes = plk.start_itunes()
        plk.probe("post", *AGENT_WINDOW, str(plk.WM_TRAYICON), "0", str(WM_LBUTTONDBLCLK))
        self.assertTrue(self.wait_state("sinks", "1"), "a later Connect did not reach the player")
        self.exit_agent()
        self.assertEqual(plk.art_files(), [])


if __name__ == "__main__":
    unittest.main()
