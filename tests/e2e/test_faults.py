"""The agent against a player that fails: crashed, hung, busy, showing a modal dialog, and quit
by the user right after a track change and a command. Throughout, the agent's window answers
within a second and the tray says whether it is connected; at the player's quit the agent holds
none of its objects; nothing is left in the temporary folder; a later Connect works. And many
track changes in a row leave the agent's memory and handles as they were."""
import subprocess
import time
import unittest

import plk

AGENT_WINDOW = ("--class", "Plektra", "--title", "Plektra", "--scope", "top")
WM_HOTKEY = 0x0312
WM_COMMAND = 0x0111
WM_LBUTTONDBLCLK = 0x0203
IDM_EXIT = 40002
IDM_CONNECT = 40005
RATE_THREE = 16  # a command that calls iTunes without asking anything: the track's rating
SHOW_RATE = 19   # a command that shows the rating the agent already knows

SETTINGS = {
    "ShowSplash": 0, "AULevel": 0, "StartiTunesAtStart": 0, "QuitiTunesOnExit": 0, "QuitWithiTunes": 0,
    "OSDFadeEffects": 0, "InfoShowTime": 300, "ShowInTray": 1,
}


def art_files():
    return sorted(p.name for p in plk.temp_dir().glob("plk_art.*"))


class FaultCase(plk.AgentCase):
    settings = SETTINGS
    end_by = "exit"
    end_timeout = 40

    def setUp(self):
        super().setUp()
        for stale in plk.temp_dir().glob("plk_art.*"):
            stale.unlink()
        self.start_player()
        self.start_agent(connected=True)

    def logged(self, text):
        """Whether an entry of the agent's log since the test began holds TEXT."""
        return any(text in f"{category}: {entry}" for category, entry in self.log.entries())

    def wait_state(self, key, value, timeout=10):
        return plk.wait_until(lambda: plk.itunes_state().get(key) == value, timeout=timeout, interval=0.1)

    def assert_answers(self, seconds):
        """The agent's window answers a sent message within 1 s, again and again for SECONDS."""
        deadline = time.monotonic() + seconds
        while True:
            rc, _ = plk.probe("send", *AGENT_WINDOW, "WM_NULL", "--timeout", "1000")
            self.assertEqual(rc, 0, "the agent's window did not answer within 1 s")
            if time.monotonic() >= deadline:
                return
            time.sleep(0.3)

    def command(self):
        plk.probe("post", *AGENT_WINDOW, str(WM_HOTKEY), str(RATE_THREE))

    def exit_agent(self):
        plk.probe("post", *AGENT_WINDOW, "WM_COMMAND", str(IDM_EXIT))
        self.assertEqual(self.agent.wait(40), 0)

    def assert_rates_again(self):
        """Once the player answers again, a command reaches it."""
        plk.itunes_ctl("edit", "1", "rating", "0")
        self.assertTrue(plk.wait_until(lambda: plk.itunes_state().get("track.rating") == "0", timeout=5))
        time.sleep(2.2)  # the moment in which calls fail at once after a refused one
        self.command()
        self.assertTrue(self.wait_state("track.rating", "60"), "a command after the fault did not reach the player")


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
        self.assertEqual(art_files(), [])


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
        self.assertEqual(plk.itunes_ctl("block", "30000")[0], 0)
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
        self.assertTrue(plk.wait_until(lambda: plk.itunes_ctl("state")[0] == 0, timeout=40))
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


class BoundedExitTest(FaultCase):
    """Exit with "quit iTunes" while the player hangs, shows a modal dialog or rejects every call:
    the agent is gone within 5 s, with iTunes' title put back and no cover file left."""
    settings = {**SETTINGS, "QuitiTunesOnExit": 1, "PromptQuitiTunes": 0}

    def play_with_cover(self):
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.assertTrue(self.wait_state("window.title", "Harbour Lights - Marta Vell"))
        self.assertTrue(plk.wait_until(art_files), "no cover file to begin with")

    def exit_during(self, fault, hold_until, window_answers=True):
        self.play_with_cover()
        self.assertEqual(plk.itunes_ctl(fault, "30000")[0], 0)
        self.assertTrue(hold_until())
        started = time.monotonic()
        plk.probe("post", *AGENT_WINDOW, "WM_COMMAND", str(IDM_EXIT))
        self.assertEqual(self.agent.wait(10), 0)
        took = time.monotonic() - started
        print(f"\n    exit during {fault} 30000 took {took:.2f} s")
        self.assertLess(took, 5.0)
        self.assertEqual(art_files(), [])
        # A window that answers gets its own title back; a hung one cannot be waited for.
        if window_answers:
            self.assertTrue(self.wait_state("window.title", "iTunes"), plk.itunes_state().get("window.title"))

    def test_exit_while_the_player_hangs(self):
        # It announces the hang, then hangs.
        self.exit_during("block", lambda: time.sleep(0.5) or True, window_answers=False)

    def test_exit_while_the_player_shows_a_modal_dialog(self):
        self.exit_during("modal", lambda: self.wait_state("calls", "refused", timeout=3))

    def test_exit_while_the_player_rejects_every_call(self):
        self.exit_during("reject", lambda: True)


class SessionEndTest(FaultCase):
    def test_the_sessions_end_during_a_pending_call_leaves_nothing_behind(self):
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.assertTrue(self.wait_state("window.title", "Harbour Lights - Marta Vell"))
        self.assertTrue(plk.wait_until(art_files), "no cover file to begin with")
        self.assertTrue(plk.wait_until(lambda: plk.probe("tray", *AGENT_WINDOW)[0] == 0), "no tray icon to begin with")
        self.assertEqual(plk.itunes_ctl("block", "30000")[0], 0)
        time.sleep(0.5)  # the player announces the hang (6) and hangs
        seen = len(self.log.texts("command"))
        self.command()  # a call to the player that waits for the hang
        self.assertTrue(plk.wait_until(lambda: len(self.log.texts("command")) > seen, timeout=3))
        # Sent to every window as the system does, each answering before the next is asked.
        for message, ended in (("WM_QUERYENDSESSION", "0"), ("WM_ENDSESSION", "1")):
            plk.probe("broadcast", message, ended, "0", "--timeout", "1000")
        ended = time.monotonic()
        # Windows may end the process as soon as WM_ENDSESSION has been answered: by then
        # everything is put back, although the call to the player is still waiting.
        self.assertTrue(self.agent.running(), "the agent ended before anything could be checked")
        self.assertNotEqual(plk.probe("tray", *AGENT_WINDOW)[0], 0, "the tray icon was left behind")
        self.assertEqual(art_files(), [])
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
        self.assertTrue(plk.wait_until(lambda: self.logged("tooltip: Plektra\nNot Connected"), timeout=3))
        self.assert_answers(0.5)
        # A later Connect works (the tray's double-click while not connected).
        self.itunes = plk.start_itunes()
        plk.probe("post", *AGENT_WINDOW, str(plk.WM_TRAYICON), "0", str(WM_LBUTTONDBLCLK))
        self.assertTrue(self.wait_state("sinks", "1"), "a later Connect did not reach the player")
        self.exit_agent()
        self.assertEqual(art_files(), [])


class SteadyUseTest(FaultCase):
    def usage(self):
        rc, lines = plk.probe("info", *AGENT_WINDOW)
        pid = next(line.split("=", 1)[1] for line in lines if line.startswith("pid="))
        rc, lines = plk.probe("usage", "--pid", pid)
        self.assertEqual(rc, 0)
        return {k: int(v) for k, v in (line.split("=", 1) for line in lines)}

    def change_tracks(self, count):
        for _ in range(count):
            self.assertEqual(plk.itunes_ctl("next")[0], 0)

        # Requests come faster than the agent shows tracks, and the player's events lag behind its
        # answers: wait until the agent has shown the last track (its window title) and let go of
        # what the refresh used (the art objects), and no event has come for a second since.
        def caught_up():
            state = plk.itunes_state()
            kinds = dict(k.split("=") for k in state.get("held.kinds", "").split())
            return (state.get("window.title") == f"{state.get('track.name')} - {state.get('track.artist')}"
                    and "artwork" not in kinds and "artworks" not in kinds
                    and state.get("calls"), plk.itunes_log()[-1:])
        last = None
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            now = caught_up()
            if now[0] and now == last:
                return
            last = now
            time.sleep(1)
        self.fail(f"the agent did not catch up with the player: {plk.itunes_state()}")

    def test_200_track_changes_leave_memory_and_handles_as_they_were(self):
        self.assertEqual(plk.itunes_ctl("repeat", "all")[0], 0)
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.change_tracks(20)  # warmed up: caches and pictures of every kind made once
        before = self.usage()
        held = plk.itunes_state().get("held.kinds")
        self.change_tracks(200)
        after = self.usage()
        print(f"\n    agent before {before}, after 200 track changes {after}")
        # Every player object obtained for a track is given back.
        self.assertEqual(plk.itunes_state().get("held.kinds"), held)
        # (Wine reports no handle or GDI counts of another process: 0 before and after.)
        self.assertLessEqual(after["handles"], before["handles"] + 4, (before, after))
        self.assertLessEqual(after["gdi"], before["gdi"] + 4, (before, after))
        # The heap may grow by a step of its own (1 MB seen once in 500 changes); a picture or
        # a file buffer left behind on each change would be many times that.
        self.assertLessEqual(after["private"], before["private"] + 2 * 1024 * 1024, (before, after))
        self.exit_agent()
        self.assertEqual(art_files(), [])


if __name__ == "__main__":
    unittest.main()
