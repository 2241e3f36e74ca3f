"""The agent against a player that fails while it runs: crashed, busy, showing a modal dialog, hung,
or with a hung window. Throughout, the agent's window answers within a second and the tray says
whether it is connected; once the player answers again, commands reach it and a later Connect
works."""
import time
import unittest

import events
import plk
from names import CMD, MENU_CLASS, VK_ESCAPE, WM_RBUTTONDOWN
from fault_case import (AGENT_WINDOW, IDM_CONNECT, IDM_EXIT, SETTINGS, SHOW_RATE, WM_HOTKEY, WM_LBUTTONDBLCLK,
                        FaultCase)

TRAY_MENU = ("--class", MENU_CLASS, "--scope", "any", "--visible")
VOLUME_UP = CMD.VolumeUp
COPY_SONG_INFO = CMD.CopySongInfo
NOT_RESPONDING = "iTunes Not Responding"


class CrashTest(FaultCase):
    def test_a_crash_shows_not_connected_at_once_and_a_later_connect_works(self):
        self.assertEqual(plk.itunes_ctl("crash")[0], 0)
        # Whatever happens below, COM forgets the dead player before the next test of the session.
        self.addCleanup(plk.clear_dead_servers)
        self.assertEqual(self.itunes.wait(10), 3)
        self.itunes = None
        self.assertTrue(plk.wait_until(lambda: "Plektra\nNot Connected" in self.log.details(events.TRAY_TOOLTIP_SET), timeout=5),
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
                                                   for e in self.log.named(events.CALL_FAILED)), 5),
                        self.log.texts("com"))
        self.assertFalse(self.said_not_connected())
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
                mark = len(self.log.shown())
                self.assertEqual(plk.itunes_ctl("reject", "5000")[0], 0)
                self.assertEqual(plk.itunes_ctl("next")[0], 0)
                state = plk.itunes_state()
                track = state.get("track.name")
                self.assertNotEqual(track, previous)
                # While the player refuses, nothing new is shown: neither the last track as if it
                # had just started, nor a title.
                self.assertTrue(self.wait_state("calls", "handled", timeout=8))
                shown = self.log.shown()[mark:]
                self.assertFalse([t for t in shown if previous in t], f"the last track was shown as new: {shown}")
                self.assert_answers(0.5)
                # Once it answers, the new track is shown and the player's window titled after it.
                self.assertTrue(plk.wait_until(
                    lambda: any(track in t for t in self.log.shown()[mark:]), timeout=5),
                    f"the refused track change was never shown: {self.log.shown()[mark:]}")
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
        self.assertFalse(self.said_not_connected())
        self.assert_rates_again()

    def test_a_hung_player_never_freezes_the_agent(self):
        # 12 s: longer than everything below until the hang ends (the 3 s cancel, 5 s of answers and
        # the tray's Disconnect), and no longer, as the test then waits for it.
        self.hang_player(12000)
        self.command()
        # The call is cancelled after a few seconds (Wine goes on waiting for the answer, but the
        # agent's window answers all the same).
        self.assert_answers(5)
        self.assertTrue(plk.wait_until(lambda: self.log.named(events.COM_CALL_CANCELLED), timeout=2))
        self.assertFalse(self.said_not_connected())
        # The tray's Disconnect is answered at once and waits on the player thread until the
        # call is done, instead of starting another call inside it.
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
        self.hang_player(12000)
        # A reload renames the player's window by the title template: the window does not answer.
        plk.probe("post", *AGENT_WINDOW, str(plk.WM_RELOADSETTINGS))
        self.assertTrue(self.log.wait_named(events.RELOAD_DONE, timeout=5), "the reload waited for the hung window")
        seen = len(self.log.names("command"))
        posted = time.monotonic()
        plk.probe("post", *AGENT_WINDOW, str(WM_HOTKEY), str(SHOW_RATE))
        self.assertTrue(plk.wait_until(lambda: len(self.log.names("command")) > seen, timeout=12),
                        "the hotkey never ran")
        took = time.monotonic() - posted
        print(f"\n    a hotkey 2.5 s into a 12 s hang ran after {took:.2f} s")
        self.assertLess(took, 1.0, "the agent waited for the hung window")
        self.assert_answers(1)


class HangTest(FaultCase):
    """A call that hangs (the player blocked once a hotkey's call is under way) leaves the agent
    the user's: its own window, the tray and the commands that need no player work at once."""

    def press(self, command_id):
        plk.probe("post", *AGENT_WINDOW, str(WM_HOTKEY), str(command_id))

    def hang_a_call(self, ms):
        """Blocks the player for MS and starts a command whose call waits for it; returns when
        the command has been taken."""
        self.hang_player(ms)
        seen = len(self.log.names("command"))
        self.command()
        self.assertTrue(plk.wait_until(lambda: len(self.log.names("command")) > seen, timeout=3))
        return time.monotonic()

    def notices(self):
        return [text for text in self.log.shown() if text == NOT_RESPONDING]

    def test_during_a_hang_the_tray_copy_song_info_and_exit_work_and_a_player_key_says_not_responding(self):
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.assertTrue(self.wait_state("window.title", "Harbour Lights - Marta Vell"))
        self.assertTrue(plk.wait_until(plk.art_files), "no cover file to begin with")
        began = self.hang_a_call(15000)
        # The tray menu opens at once.
        plk.probe("post", *AGENT_WINDOW, str(plk.WM_TRAYICON), "0", str(WM_RBUTTONDOWN))
        self.assertEqual(plk.probe("wait", *TRAY_MENU, "--timeout", "1000")[0], 0, "the tray menu took over 1 s")
        plk.probe("post", *TRAY_MENU, "WM_KEYDOWN", str(VK_ESCAPE))
        self.assertEqual(plk.probe("gone", *TRAY_MENU, "--timeout", "3000")[0], 0)
        # Copy Song Info works from the track last read.
        self.press(COPY_SONG_INFO)
        self.assertTrue(plk.wait_until(lambda: any("Harbour Lights" in line for line in plk.probe("clip-get")[1]),
                                       timeout=2), plk.probe("clip-get")[1])
        # A player key once the call has waited over a second is told, once in 3 s, not queued.
        time.sleep(max(0.0, began + 1.3 - time.monotonic()))
        for _ in range(2):
            self.press(SHOW_RATE)
        self.assertTrue(plk.wait_until(
            lambda: self.log.commands().count((events.COMMAND_DROPPED_PLAYER_BUSY, "ShowRate")) == 2,
            timeout=3), self.log.texts("command"))
        self.assertEqual(self.notices(), [NOT_RESPONDING], self.log.shown())
        # Exit ends the agent within 5 s; the tray icon and the cover file go at once (iTunes'
        # own title is sent too, but a hung window takes it only once it answers).
        chosen = time.monotonic()
        rc, _ = plk.probe("send", *AGENT_WINDOW, "WM_COMMAND", str(IDM_EXIT), "--timeout", "1000")
        self.assertEqual(rc, 0, "the agent's window did not answer Exit within 1 s")
        self.assertNotEqual(plk.probe("tray", *AGENT_WINDOW)[0], 0, "the tray icon was left behind")
        self.assertEqual(plk.art_files(), [])
        self.assertEqual(self.agent.wait(10), 0)
        took = time.monotonic() - chosen
        print(f"\n    Exit during a hung call took {took:.2f} s")
        self.assertLess(took, 5.0)

    def test_commands_pressed_during_a_hang_run_once_each_in_order_and_a_track_change_then_shows(self):
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.assertTrue(self.wait_state("window.title", "Harbour Lights - Marta Vell"))
        self.assertEqual(plk.itunes_ctl("volume", "40")[0], 0)
        self.assertEqual(plk.itunes_ctl("edit", "1", "rating", "0")[0], 0)
        self.assertEqual(plk.itunes_ctl("log", "clear")[0], 0)
        # Shorter than the 3 s after which a call is cancelled: the commands wait, then run.
        self.hang_player(2500)
        seen = len(self.log.names("command"))
        self.press(VOLUME_UP)  # its first call waits for the hang
        self.command()         # pressed at once: waits behind it
        self.assertTrue(plk.wait_until(lambda: len(self.log.names("command")) >= seen + 2, timeout=3))
        # A track change asked for during the hang: the player takes it once it answers.
        mark = len(self.log.shown())
        self.assertEqual(plk.itunes_ctl("next")[0], 0)
        state = plk.itunes_state()
        track = state.get("track.name")
        self.assertNotEqual(track, "Harbour Lights")
        self.assertTrue(plk.wait_until(lambda: any(track in t for t in self.log.shown()[mark:]), timeout=10),
                        f"the track change was never shown: {self.log.shown()[mark:]} {plk.itunes_log()}")
        dropped = [name for name, _ in self.log.pairs("command")[seen:] if name.startswith("command-dropped-")]
        if dropped:  # only on a machine so slow that the second press came a second late
            self.assertIn(NOT_RESPONDING, self.notices())
        else:
            self.assertTrue(self.wait_state("track.rating", "60", timeout=5), plk.itunes_state().get("track.rating"))
        # Each once: the volume went up one step, not two; in order: the volume before the rating.
        self.assertEqual(plk.itunes_state().get("volume"), "45")
        writes = [line for line in plk.itunes_log() if line.startswith("put ")]
        self.assertEqual([line for line in writes if "SoundVolume" in line], ["put app.SoundVolume 45"], writes)
        if not dropped:
            ratings = [i for i, line in enumerate(writes) if line.endswith(".Rating 60")]
            self.assertEqual(len(ratings), 1, writes)
            self.assertLess(writes.index("put app.SoundVolume 45"), ratings[0], writes)


class RefusedSubscriptionTest(plk.AgentCase):
    settings = SETTINGS
    end_by = "exit"
    end_timeout = 20

    def test_a_refused_event_subscription_leaves_the_agent_not_connected_and_says_why(self):
        for step in ("find", "advise"):
            with self.subTest(refused=step):
                try:
                    self.start_player()
                    self.assertEqual(plk.itunes_ctl("refuse-events", step)[0], 0)
                    self.start_agent(running=True)
                    refused = self.log.named(events.EVENTS_NOT_SUBSCRIBED)
                    self.assertTrue(refused, self.log.texts("connect"))
                    self.assertIn("FindConnectionPoint" if step == "find" else "Advise", str(refused[0]))
                    self.assertIn(events.PLAYER_DISCONNECTED, self.log.names("connect"))
                    self.assertTrue(plk.wait_until(lambda: any("Plektra\nNot Connected" in t
                                                               for t in self.log.details(events.TRAY_TOOLTIP_SET)), timeout=5),
                                    self.log.texts("tray"))
                    self.assertEqual(plk.itunes_state().get("sinks"), "0")
                    # Nothing of the player is kept: it can quit without waiting for us.
                    self.assertTrue(self.wait_state("held", "0", timeout=5), plk.itunes_state().get("held.kinds"))
                finally:
                    self.end_everything()
                    self.agent = self.itunes = None


if __name__ == "__main__":
    unittest.main()
