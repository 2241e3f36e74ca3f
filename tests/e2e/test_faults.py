"""The agent against a player that fails while it runs: crashed, busy, showing a modal dialog, hung,
or with a hung window. Throughout, the agent's window answers within a second and the tray says
whether it is connected; once the player answers again, commands reach it and a later Connect
works."""
import time
import unittest

import plk
from fault_case import AGENT_WINDOW, IDM_CONNECT, SHOW_RATE, WM_HOTKEY, WM_LBUTTONDBLCLK, FaultCase


class CrashTest(FaultCase):
    def test_a_crash_shows_not_connected_at_once_and_a_later_connect_works(self):
        self.assertEqual(plk.itunes_ctl("crash")[0], 0)
        # Whatever happens below, COM forgets the dead player before the next test of the session.
        self.addCleanup(plk.clear_dead_servers)
        self.assertEqual(self.itunes.wait(10), 3)
        self.itunes = None
        self.assertTrue(plk.wait_until(lambda: self.logged("tooltip: Plektra\nNot Connected"), timeout=5),
                        "the tray did not show the crash")
        self.assert_answers(1)
        self.command()  # finds nothing to call
        self.assert_answers(0.5)
        plk.clear_dead_servers()
        self.itunes = plk.start_itunes()
        plk.probe("post", *AGENT_WINDOW, str(plk.WM_TRAYICON), "0", str(WM_LBUTTONDBLCLK))
        self.assertTrue(self.wait_state("sinks", "1"), "a later Connect did not reach the player")
        self.exit_agent()
        self.assertEqual(plk.art_files(), [])


class BusyPlayerTest(FaultCase):
    def test_a_rejecting_player_is_retried_and_the_agent_stays_connected(self):
        self.assertEqual(plk.itunes_ctl("reject", "5000")[0], 0)
        self.command()
        self.assert_answers(3)
        # Refused for its second of retries, then given up: logged with the player's answer.
        self.assertTrue(plk.wait_until(lambda: any(e["cause"].startswith("hr 0x80010001")
                                                   for e in self.log.events("com", "call-failed")), 5),
                        self.log.texts("com"))
        self.assertFalse(self.logged("Not Connected"))
        time.sleep(2.2)
        self.assertEqual(plk.itunes_state().get("calls"), "handled")
        self.assert_rates_again()

    def test_a_track_change_refused_by_a_busy_player_is_shown_once_it_answers_and_nothing_stays_held(self):
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.assertTrue(self.wait_state("window.title", "Harbour Lights - Marta Vell"))
        time.sleep(1)  # the first track's display and cover are done
        resting = plk.itunes_state().get("held")
        previous = "Harbour Lights"
        for step in range(2):
            with self.subTest(episode=step + 1):
                mark = len(self.log.entries("osd"))
                self.assertEqual(plk.itunes_ctl("reject", "5000")[0], 0)
                self.assertEqual(plk.itunes_ctl("next")[0], 0)
                state = plk.itunes_state()
                track = state.get("track.name")
                self.assertNotEqual(track, previous)
                # While the player refuses, nothing new is shown: neither the last track as if it
                # had just started, nor a title.
                self.assertTrue(self.wait_state("calls", "handled", timeout=8))
                shown = [text for _, text in self.log.entries("osd")[mark:]]
                self.assertFalse([t for t in shown if previous in t], f"the last track was shown as new: {shown}")
                self.assert_answers(0.5)
                # Once it answers, the new track is shown and the player's window titled after it.
                self.assertTrue(plk.wait_until(
                    lambda: any(track in t for _, t in self.log.entries("osd")[mark:]), timeout=5),
                    f"the refused track change was never shown: {self.log.entries('osd')[mark:]}")
                self.assertTrue(self.wait_state("window.title", f"{track} - {state.get('track.artist')}", timeout=5),
                                plk.itunes_state().get("window.title"))
                self.assertTrue(self.wait_state("held", resting, timeout=5),
                                f"held {plk.itunes_state().get('held')} after the episode, {resting} before")
                previous = track
        self.exit_agent()
        self.assertEqual(plk.itunes_state().get("held"), "0")

    def test_a_modal_dialog_is_waited_out(self):
        self.assertEqual(plk.itunes_ctl("modal", "3000")[0], 0)
        self.assertTrue(self.wait_state("calls", "refused", timeout=3))
        self.command()
        self.assert_answers(2)
        self.assertTrue(self.wait_state("calls", "handled", timeout=5))
        self.assertFalse(self.logged("Not Connected"))
        self.assert_rates_again()

    def test_a_hung_player_never_freezes_the_agent(self):
        # 12 s: longer than everything below until the hang ends (the 3 s cancel, 5 s of answers and
        # the tray's Disconnect), and no longer, as the test then waits for it.
        self.assertEqual(plk.itunes_ctl("block", "12000")[0], 0)
        time.sleep(0.5)  # the player announces the hang (6) and hangs
        self.command()
        # The call is cancelled after a few seconds (Wine goes on waiting for the answer, but the
        # agent's window answers all the same).
        self.assert_answers(5)
        self.assertTrue(plk.wait_until(lambda: self.logged("did not answer a call"), timeout=2))
        self.assertFalse(self.logged("Not Connected"))
        # A sent message that would call iTunes (the tray's Disconnect) waits until the call is
        # done instead of starting another call inside it.
        rc, _ = plk.probe("send", *AGENT_WINDOW, "WM_COMMAND", str(IDM_CONNECT), "--timeout", "1000")
        self.assertEqual(rc, 0, "the tray's command ran inside the call that waits")
        # The hang ends; the player and the agent go on, and the command waited for is done.
        self.assertTrue(plk.wait_until(lambda: plk.itunes_ctl("state")[0] == 0, timeout=20))
        self.assertTrue(self.wait_state("sinks", "0"), "the tray's Disconnect was lost")
        plk.probe("post", *AGENT_WINDOW, "WM_COMMAND", str(IDM_CONNECT))
        self.assertTrue(self.wait_state("sinks", "1"))
        self.assert_rates_again()


class HungWindowTest(FaultCase):
    def test_renaming_a_hung_players_window_keeps_hotkeys_working(self):
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.assertTrue(self.wait_state("window.title", "Harbour Lights - Marta Vell"))
        self.assertEqual(plk.itunes_ctl("block", "12000")[0], 0)
        time.sleep(0.5)  # the player announces the hang (6) and hangs
        # A reload renames the player's window by the title template: the window does not answer.
        plk.probe("post", *AGENT_WINDOW, str(plk.WM_RELOADSETTINGS))
        self.assertTrue(self.log.wait_for("settings", "reload done", timeout=5), "the reload waited for the hung window")
        seen = len(self.log.texts("command"))
        posted = time.monotonic()
        plk.probe("post", *AGENT_WINDOW, str(WM_HOTKEY), str(SHOW_RATE))
        self.assertTrue(plk.wait_until(lambda: len(self.log.texts("command")) > seen, timeout=12),
                        "the hotkey never ran")
        took = time.monotonic() - posted
        print(f"\n    a hotkey 2.5 s into a 12 s hang ran after {took:.2f} s")
        self.assertLess(took, 1.0, "the agent waited for the hung window")
        self.assert_answers(1)


if __name__ == "__main__":
    unittest.main()
