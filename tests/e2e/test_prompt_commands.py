"""The commands that answer through the input prompt, driven as a user drives them: the hotkey,
then real key presses (xdotool) into the prompt once it has taken the keyboard. The sleep timer's
dialogue and its expiry (with a short minute and the shutdown behind the agent's test seam), the
rating commands, the tags editor against the stand-in's Comment and Grouping, a track change while
the "Delete tag?" box is up, an iTunes event while a prompt is up, and VisualFeedback off."""
import subprocess
import tempfile
import threading
import time
import unittest
from pathlib import Path

import events
import plk
from names import CMD, IDM_EXIT, PROMPT_TITLE, PROMPT_WINDOW, WM_HOTKEY, agent_window  # noqa: F401

# The prompt's entries in the agent's log: one shown ("Title: line | line") and its answer.

AGENT_WINDOW = agent_window("any")

SLEEP_TIMER, SET_RATING, RATING_INC, RATING_DEC, TAG = CMD.SleepTimer, CMD.SetRating, CMD.RatingInc, CMD.RatingDec, CMD.Tag
NEXT_TRACK, COPY_SONG_INFO = CMD.NextTrack, CMD.CopySongInfo
RATE_ZERO, RATE_THREE, RATE_FIVE, SHOW_RATE = CMD.RateZero, CMD.RateThree, CMD.RateFive, CMD.ShowRate

LIBRARY = """<library seed="3" source="none">
  <track Name="Cry" Artist="Ann" Album="Best" Comment="nice *calm *loud" Grouping="live*g1 take *g2" Rating="70"/>
  <track Name="Dawn" Artist="Bob" Album="Rise" Comment="*other" Grouping="" Rating="20"/>
  <playlist Name="Library" tracks="1 2"/>
  <player state="playing" playlist="Library" track="1" volume="50"/>
</library>
"""

SETTINGS = {"StartiTunesAtStart": 0, "ShowSplash": 0, "ShowInTray": 0, "OSDFadeEffects": 0, "QuitiTunesOnExit": 0,
            "InfoShowTime": 800}


focused_window_name = plk.focused_window_name


def bring_player_to_front():
    """Brings the player's window to the front as a click on it does (the probe's
    SetForegroundWindow: under Wine, with no window manager, a click moves no window forward)."""
    assert plk.probe("foreground", "--class", "iTunes")[0] == 0, "the player's window did not come to the front"


def real_keys(*keys):
    subprocess.run(["xdotool", "key", "--delay", "30", *keys], check=True, timeout=10)


# How long an open prompt takes the keyboard back from a window still taking it (the agent's
# InputPrompt::kForegroundWaitMs); after it, losing the keyboard ends the prompt.
FOREGROUND_WAIT = 1.0


class PromptCommandsTest(plk.AgentCase):
    settings = SETTINGS
    end_by = "exit"  # as the tray menu does: iTunes is left running (WM_CLOSE would quit it)

    def setUp(self):
        super().setUp()
        self.library = tempfile.NamedTemporaryFile("w", suffix=".xml", delete=False, encoding="utf-8")
        self.library.write(LIBRARY)
        self.library.close()
        self.addCleanup(Path(self.library.name).unlink, missing_ok=True)
        self.start_player(self.library.name)

    # --- helpers -------------------------------------------------------------------------------

    def ask_agent_to_end(self):
        # A prompt or box left up holds the main thread: answer it first.
        for _ in range(3):
            if plk.probe("visible", *PROMPT_WINDOW)[1] == ["1"]:
                plk.probe("post", *PROMPT_WINDOW, "WM_KEYDOWN", "0x1B")
            plk.probe("msgbox-press", "--title", "Remove Tag", "--timeout", "0", "--button", "IDNO")
        super().ask_agent_to_end()

    def stop_agent(self):
        self.end_agent()

    def start_agent(self, minute_ms=None, shutdown=None, **settings):
        """minute_ms: the sleep timer's minute, shortened; shutdown: how the agent answers its
        shutdown request. Either runs the agent's test build, whose seams these are."""
        env = {}
        if minute_ms is not None:
            env["PLK_TEST_SLEEP_MINUTE_MS"] = str(minute_ms)
        if shutdown is not None:
            env["PLK_TEST_SHUTDOWN"] = shutdown
        super().start_agent(settings, env=env or None, exe=plk.TEST_AGENT if env else None, connected=True)
        self.assertEqual(plk.probe("wait", *PROMPT_WINDOW, "--timeout", "10000")[0], 0)

    def state(self):
        return plk.itunes_state()

    def hotkey(self, command):
        plk.probe("post", *AGENT_WINDOW, "WM_HOTKEY", str(command))

    def last_prompt_entry(self, is_wanted):
        """Whether the latest prompt shown or answered is one `is_wanted` accepts: a prompt that
        comes again with the same text is not taken for the one before it."""
        for name, text in reversed(self.log.pairs("prompt")):
            if name in (events.PROMPT_ANSWERED, events.PROMPT_OPENED):
                return is_wanted(text)
        return False

    def answer(self, shown, keys):
        """Waits until the prompt shows `shown` ("Title: line | line") and has the keyboard, then
        presses the keys."""
        self.assertTrue(plk.wait_until(lambda: self.last_prompt_entry(lambda t: t == shown), timeout=10),
                        self.log.texts("prompt"))
        self.assertTrue(plk.wait_until(lambda: focused_window_name() == PROMPT_TITLE, timeout=5),
                        f"the prompt did not take the keyboard; focus is on {focused_window_name()!r}")
        if keys.split():
            subprocess.run(["xdotool", "key", "--delay", "30", *keys.split()], check=True)

    def wait_answered(self, title, answer, timeout=5):
        line = f"{title} answered {answer}"
        self.assertTrue(plk.wait_until(lambda: self.last_prompt_entry(lambda t: t == line), timeout=timeout),
                        self.log.texts("prompt"))

    def osd_texts(self):
        return self.log.shown()

    def titles(self, event):
        """The titles of the prompts EVENT (opened, escaped) names, oldest first: its detail begins
        "Title: "."""
        return self.log.values(event, r"^([^:]*): ")

    # --- the sleep timer -----------------------------------------------------------------------

    def set_sleep_timer(self, first, minutes_from, keys_for_minutes, action_shown, keys_for_action):
        self.hotkey(SLEEP_TIMER)
        self.answer(f"Sleep Timer: {first} | Cancel", "Return")
        self.answer(f"How many minutes?: « {minutes_from} » | Cancel", keys_for_minutes + " Return")
        self.answer(f"Sleep Timer Type: « {action_shown} »", keys_for_action + " Return")
        self.wait_answered("Sleep Timer Type", 0)

    def test_sleep_timer_set_reset_and_cancel_by_real_keys(self):
        self.start_agent()
        self.set_sleep_timer("Set", 30, "Left Left", "Pause iTunes", "Right")
        self.assertTrue(self.log.wait_shown("Sleep Timer Set"), self.osd_texts())
        self.assertTrue(plk.wait_until(lambda: ("28", "1680000") in self.log.values(events.SLEEP_ARMED, r"(\d+) minutes \((\d+) ms\)")))

        # The questions offer the last answers; the countdown starts again.
        self.set_sleep_timer("Reset", 28, "Right", "Close iTunes", "")
        self.assertTrue(self.log.wait_shown("Sleep Timer Reset"), self.osd_texts())
        self.assertTrue(plk.wait_until(lambda: ("29", "1740000") in self.log.values(events.SLEEP_ARMED, r"(\d+) minutes \((\d+) ms\)")))

        # Escape at the minutes question changes nothing.
        self.hotkey(SLEEP_TIMER)
        self.answer("Sleep Timer: Reset | Cancel", "Return")
        self.answer("How many minutes?: « 29 » | Cancel", "Escape")
        self.wait_answered("How many minutes?", -1)

        self.hotkey(SLEEP_TIMER)
        self.answer("Sleep Timer: Reset | Cancel", "Down Return")
        self.assertTrue(self.log.wait_shown("Sleep Timer Cancelled"), self.osd_texts())
        # Nothing runs any more: the next dialogue offers "Set" again.
        self.hotkey(SLEEP_TIMER)
        self.answer("Sleep Timer: Set | Cancel", "Escape")
        self.wait_answered("Sleep Timer", -1)
        self.assertEqual(self.osd_texts().count("Sleep Timer Cancelled"), 1)

    def test_minutes_page_by_ten_and_take_typed_digits_and_the_tooltip_counts_down(self):
        # A minute of 1.5 s, and the tray icon, whose tooltip tells the minutes left.
        self.start_agent(minute_ms=1500, ShowInTray=1)

        def tooltip():
            shown = self.log.details(events.TRAY_TOOLTIP_SET)
            return shown[-1] if shown else ""

        self.set_sleep_timer("Set", 30, "Prior Prior Next Prior", "Pause iTunes", "")
        self.assertTrue(plk.wait_until(lambda: ("50", "75000") in self.log.values(events.SLEEP_ARMED, r"(\d+) minutes \((\d+) ms\)")), self.log.texts("sleep"))
        self.assertTrue(plk.wait_until(lambda: tooltip().endswith("\nSleep timer: 50 minutes left")), tooltip())
        self.assertTrue(tooltip().startswith("Plektra\nConnected\nCry - Ann\n"), tooltip())

        # Digits make the number typed; a digit that would pass 120 starts a new number.
        self.set_sleep_timer("Reset", 50, "4 5", "Pause iTunes", "")
        self.assertTrue(plk.wait_until(lambda: ("45", "67500") in self.log.values(events.SLEEP_ARMED, r"(\d+) minutes \((\d+) ms\)")), self.log.texts("sleep"))
        self.set_sleep_timer("Reset", 45, "1 2 5 Right", "Pause iTunes", "")
        self.assertTrue(plk.wait_until(lambda: ("6", "9000") in self.log.values(events.SLEEP_ARMED, r"(\d+) minutes \((\d+) ms\)")), self.log.texts("sleep"))
        # The tooltip counts the minutes down as they pass.
        for left in ("6 minutes", "5 minutes", "4 minutes"):
            self.assertTrue(plk.wait_until(lambda: tooltip().endswith(f"\nSleep timer: {left} left"), timeout=5),
                            tooltip())

        self.hotkey(SLEEP_TIMER)
        self.answer("Sleep Timer: Reset | Cancel", "Down Return")
        self.assertTrue(self.log.wait_shown("Sleep Timer Cancelled"), self.osd_texts())
        self.assertTrue(plk.wait_until(lambda: tooltip() == "Plektra\nConnected\nCry - Ann"), tooltip())

    def test_sleep_timer_expiry_by_action(self):
        # A minute of 400 ms; the shutdown request only answers, through the agent's test seam.
        cases = [
            # action keys, shutdown seam, texts shown, what the player is afterwards
            ("", "ok", ["Sleep Timer pausing iTunes"], "paused"),
            ("Right", "ok", ["Sleep Timer shutting down iTunes"], "gone"),
            ("Right Right", "ok", ["Sleep Timer shutting down Windows"], "gone"),
        ]
        for keys, seam, texts, player in cases:
            with self.subTest(keys=keys or "pause"):
                if plk.itunes_ctl("state")[0] == 2:
                    self.itunes = plk.start_itunes(self.library.name)
                self.start_agent(minute_ms=400, shutdown=seam)
                try:
                    self.check_expiry(keys, texts, player)
                finally:
                    self.stop_agent()

    def check_expiry(self, keys, texts, player):
        self.set_sleep_timer("Set", 30, "Left " * 29, "Pause iTunes", keys)
        self.assertTrue(plk.wait_until(lambda: ("1", "400") in self.log.values(events.SLEEP_ARMED, r"(\d+) minutes \((\d+) ms\)")))
        for text in texts:
            self.assertTrue(self.log.wait_shown(text), self.osd_texts())
        if player == "paused":
            self.assertTrue(self.wait_state("player", "paused"))
            # The expiry's text is the one left on the display, not the pause command's: once the
            # agent's main thread is past the expiry (it answers a sent message), nothing followed.
            self.assertEqual(plk.probe("send", *AGENT_WINDOW, "WM_NULL", "--timeout", "5000")[0], 0)
            self.assertEqual(self.osd_texts()[-1], texts[-1], self.osd_texts())
        else:
            self.assertTrue(plk.wait_until(lambda: plk.itunes_ctl("state")[0] == 2, timeout=10), "iTunes was not quit")
            self.itunes.wait(10)
        self.assertTrue(self.agent.running(), "the agent ended with iTunes")
        if "Windows" in texts[0]:
            self.assertTrue(self.log.wait_named(events.SHUTDOWN_REQUESTED), self.log.texts("sleep"))
        # The timer has stopped (its tick is gone with it): no second expiry.
        self.assertTrue(self.log.wait_named(events.SLEEP_STOPPED), self.log.texts("sleep"))
        self.assertEqual(plk.probe("send", *AGENT_WINDOW, "WM_NULL", "--timeout", "5000")[0], 0)
        self.assertEqual(self.log.values(events.SLEEP_EXPIRED, r"action (\d+)$"), [str(len(keys.split()))])

    def test_a_refused_shutdown_comes_again_one_period_later(self):
        self.start_agent(minute_ms=500, shutdown="fail")
        self.set_sleep_timer("Set", 30, "Left " * 29, "Pause iTunes", "Right Right")
        self.assertTrue(plk.wait_until(
            lambda: len(self.log.named(events.SHUTDOWN_RETRY)) >= 2,
            timeout=10), self.log.texts("sleep"))
        self.assertGreaterEqual(self.osd_texts().count("Sleep Timer shutting down Windows"), 1)
        self.assertTrue(self.agent.running())

    # --- ratings -------------------------------------------------------------------------------

    def test_rating_commands(self):
        self.start_agent()
        # The prompt opens at the track's rating, 70; Enter writes it back.
        self.hotkey(SET_RATING)
        self.answer("Set Track Rating: « * * * ½ »", "Return")
        self.wait_answered("Set Track Rating", 0)
        self.assertTrue(plk.wait_until(lambda: "put track:1:1.Rating 70" in plk.itunes_log(), timeout=5),
                        plk.itunes_log()[-5:])
        # Right twice: 90.
        self.hotkey(SET_RATING)
        self.answer("Set Track Rating: « * * * ½ »", "Right Right Return")
        self.assertTrue(self.wait_state("track.rating", "90"))
        # Escape writes nothing.
        self.hotkey(SET_RATING)
        self.answer("Set Track Rating: « * * * * ½ »", "Left Escape")
        self.wait_answered("Set Track Rating", -1)
        self.assertEqual(self.state()["track.rating"], "90")

        steps = [(RATING_INC, "100"), (RATING_INC, "100"), (RATE_ZERO, "0"), (RATING_DEC, "0"),
                 (RATE_THREE, "60"), (RATING_DEC, "50"), (RATE_FIVE, "100")]
        def written():
            return [line.rsplit(" ", 1)[1] for line in plk.itunes_log()
                    if line.startswith("put track:") and ".Rating " in line]
        for command, rating in steps:
            with self.subTest(command=command):
                # Each step writes, one at a bound too (Rating Increment at 100, Decrement at 0):
                # what it writes is what the track keeps.
                plk.itunes_ctl("log", "clear")
                self.hotkey(command)
                self.assertTrue(plk.wait_until(written, timeout=5), plk.itunes_log()[-5:])
                self.assertEqual(written(), [rating])
                self.assertTrue(self.wait_state("track.rating", rating), self.state()["track.rating"])
                # The next step starts from the snapshot the player's change event brought.
                time.sleep(0.3)

        self.hotkey(RATE_THREE)
        self.assertTrue(self.wait_state("track.rating", "60"))
        time.sleep(0.3)
        self.hotkey(SHOW_RATE)
        self.assertTrue(self.log.wait_shown("Current Rating:\n* * *"), self.osd_texts())

    # --- tags ----------------------------------------------------------------------------------

    def test_tags_add_list_and_delete_keep_the_comment(self):
        self.start_agent()
        self.hotkey(TAG)
        self.answer("Tags: calm | loud | +Add Tag+", "Down Down Return")
        self.answer("Add Tag: ", "shift+n e w 2 space")
        self.assertTrue(plk.wait_until(lambda: focused_window_name() == PROMPT_TITLE))
        subprocess.run(["xdotool", "key", "Return"], check=True)
        self.assertTrue(self.wait_state("track.comment", "nice *calm *loud *New2_ "), self.state()["track.comment"])
        # The list comes again with the new tag; Escape ends the editor.
        self.answer("Tags: calm | loud | New2_ | +Add Tag+", "Escape")
        self.wait_answered("Tags", -1)

        self.hotkey(TAG)
        self.answer("Tags: calm | loud | New2_ | +Add Tag+", "Return")
        rc, text = plk.probe("msgbox-text", "--title", "Remove Tag", "--timeout", "5000")
        self.assertEqual((rc, text), (0, ["Delete tag?"]))
        self.assertEqual(plk.probe("msgbox-press", "--title", "Remove Tag", "--button", "IDYES")[0], 0)
        self.assertTrue(self.wait_state("track.comment", "nice *loud *New2_ "), self.state()["track.comment"])

    def test_tags_in_the_grouping(self):
        self.start_agent(TagField=1)
        self.hotkey(TAG)
        # A tag begun inside a word: its removal keeps the words around it apart.
        self.answer("Tags: g1 | g2 | +Add Tag+", "Return")
        self.assertEqual(plk.probe("msgbox-press", "--title", "Remove Tag", "--timeout", "5000",
                                   "--button", "IDYES")[0], 0)
        self.assertTrue(self.wait_state("track.grouping", "live take *g2"), self.state()["track.grouping"])
        self.assertEqual(self.state()["track.comment"], "nice *calm *loud")

    def test_a_track_change_while_the_delete_box_is_up_writes_nothing(self):
        self.start_agent()
        self.hotkey(TAG)
        self.answer("Tags: calm | loud | +Add Tag+", "Return")
        self.assertEqual(plk.probe("msgbox-text", "--title", "Remove Tag", "--timeout", "5000")[0], 0)
        # The box runs its own message loop: a second prompt command is dropped, not nested.
        self.hotkey(SLEEP_TIMER)
        self.assertTrue(plk.wait_until(lambda: (events.COMMAND_DROPPED_PROMPT_UP, "SleepTimer") in self.log.commands()),
                        self.log.texts("command"))
        self.assertEqual(plk.itunes_ctl("next")[0], 0)
        self.assertTrue(self.wait_state("track.name", "Dawn"))
        plk.itunes_ctl("log", "clear")
        self.assertEqual(plk.probe("msgbox-press", "--title", "Remove Tag", "--button", "IDYES")[0], 0)
        self.assertTrue(self.log.wait_named(events.TAGS_NOT_WRITTEN_TRACK_CHANGED))
        self.assertFalse([line for line in plk.itunes_log() if line.startswith("put ")], plk.itunes_log())
        plk.itunes_ctl("prev")
        self.assertTrue(self.wait_state("track.name", "Cry"))
        self.assertEqual(self.state()["track.comment"], "nice *calm *loud")

    def test_hotkeys_while_the_delete_box_is_up_act_on_the_track_that_plays_now(self):
        self.start_agent()
        self.hotkey(TAG)
        self.answer("Tags: calm | loud | +Add Tag+", "Return")
        self.assertEqual(plk.probe("msgbox-text", "--title", "Remove Tag", "--timeout", "5000")[0], 0)
        self.hotkey(NEXT_TRACK)
        self.assertTrue(self.wait_state("track.name", "Dawn"))
        # The new track is followed at once: the display and iTunes' title show it.
        self.assertTrue(plk.wait_until(lambda: any(t.startswith("Dawn") and "Rise" in t for t in self.osd_texts()), timeout=5),
                        self.osd_texts())
        self.assertTrue(self.wait_state("window.title", "Dawn - Bob"), self.state().get("window.title"))
        # Rated from Dawn's 20, not Cry's 70; shown and copied as Dawn.
        self.hotkey(RATING_INC)
        self.assertTrue(self.wait_state("track.rating", "30"), self.state().get("track.rating"))
        # Show Rating shows the rating the agent knows, which iTunes' report of the change brings
        # (the display of the track with its new rating), a moment after iTunes has it.
        self.assertTrue(plk.wait_until(lambda: any(t.startswith("Dawn") and "Rating: * \u00bd" in t
                                                   for t in self.osd_texts()), timeout=5), self.osd_texts())
        self.hotkey(SHOW_RATE)
        self.assertTrue(self.log.wait_shown("Current Rating:\n* \u00bd"), self.osd_texts())
        self.hotkey(COPY_SONG_INFO)
        self.assertTrue(plk.wait_until(lambda: plk.probe("clip-get")[1] == ["Now Playing Bob - Dawn From The Album Rise"]),
                        plk.probe("clip-get")[1])
        self.assertEqual(plk.probe("msgbox-press", "--title", "Remove Tag", "--button", "IDNO")[0], 0)
        self.assertEqual(self.state()["track.comment"], "*other")

    # --- iTunes while a prompt is up -----------------------------------------------------------

    def test_an_itunes_event_during_a_prompt_is_delivered_at_once_and_shown_after(self):
        self.start_agent()
        self.hotkey(SLEEP_TIMER)
        self.answer("Sleep Timer: Set | Cancel", "")
        plk.itunes_ctl("log", "clear")
        # Hotkeys wait for the prompt too: one pressed before the player's event would have run
        # before the agent took that event.
        self.hotkey(SHOW_RATE)
        started = time.monotonic()
        self.assertEqual(plk.itunes_ctl("next")[0], 0)
        # The player fires its events once it has answered.
        self.assertTrue(plk.wait_until(lambda: any(line.startswith("event 2 ") for line in plk.itunes_log()),
                                       timeout=3), plk.itunes_log())
        took = time.monotonic() - started
        # Without a served apartment the player's event call would hang until the prompt ends.
        self.assertLess(took, 3.0)
        self.assertTrue(self.log.wait_named(events.TRACK_HELD_FOR_PROMPT), self.log.entries())
        self.assertNotIn("Dawn", " ".join(self.osd_texts()), "the track was shown while the prompt was up")
        self.assertFalse([t for t in self.osd_texts() if t.startswith("Current Rating")])
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        self.assertTrue(plk.wait_until(lambda: any("Dawn" in t for t in self.osd_texts()), timeout=5),
                        self.osd_texts())
        self.assertTrue(self.wait_state("window.title", "Dawn - Bob"), self.state().get("window.title"))
        self.assertTrue(self.log.wait_shown("Current Rating:\n*"), self.osd_texts())

    # --- the keyboard on a real desktop ------------------------------------------------------

    def test_focus_moved_away_ends_the_prompt_as_escaped_and_the_agent_answers(self):
        self.start_agent()
        self.hotkey(SLEEP_TIMER)
        self.answer("Sleep Timer: Set | Cancel", "")
        time.sleep(FOREGROUND_WAIT + 0.6)
        moved = time.monotonic()
        bring_player_to_front()
        self.wait_answered("Sleep Timer", -1, timeout=3)
        self.assertLess(time.monotonic() - moved, 1.0, "the prompt went on waiting for keys it could not get")
        self.assertTrue(plk.wait_until(lambda: plk.probe("visible", *PROMPT_WINDOW)[1] == ["0"], timeout=2))
        # The agent answers at once, and nothing was set.
        self.hotkey(SHOW_RATE)
        self.assertTrue(plk.wait_until(lambda: any(t.startswith("Current Rating") for t in self.osd_texts()),
                                       timeout=1), self.osd_texts())
        self.assertNotIn("How many minutes?", self.titles(events.PROMPT_OPENED), self.log.texts("prompt"))
        self.assertFalse(any("Sleep Timer" in t for t in self.osd_texts()), self.osd_texts())

    def test_a_prompt_kept_from_the_keyboard_ends_as_escaped(self):
        # The stand-in for Windows' foreground lock: another program keeps taking the front, so
        # the prompt never holds the keyboard. It ends by itself rather than wait for keys.
        self.start_agent()
        stop = threading.Event()

        def take_the_front():
            while not stop.is_set():
                plk.probe("foreground", "--class", "iTunes")
        thief = threading.Thread(target=take_the_front, daemon=True)
        thief.start()
        self.addCleanup(thief.join, 10)
        self.addCleanup(stop.set)
        asked = time.monotonic()
        self.hotkey(SLEEP_TIMER)
        self.wait_answered("Sleep Timer", -1, timeout=5)
        stop.set()
        self.assertLess(time.monotonic() - asked, FOREGROUND_WAIT + 2.0)
        self.assertEqual(self.titles(events.PROMPT_ESCAPED), ["Sleep Timer"], self.log.texts("prompt"))
        self.assertNotIn("How many minutes?", self.titles(events.PROMPT_OPENED), self.log.texts("prompt"))

    def test_real_hotkeys_after_a_prompt_still_reach_the_agent(self):
        self.start_agent()
        plk.focus_player()
        real_keys("super+shift+x")
        self.answer("Sleep Timer: Set | Cancel", "Escape")
        self.wait_answered("Sleep Timer", -1)
        # The keyboard is given back to the player's window, so the next real key press is heard.
        self.assertTrue(plk.wait_until(lambda: plk.probe("visible", *PROMPT_WINDOW)[1] == ["0"], timeout=3))
        real_keys("super+Up")
        self.assertTrue(self.wait_state("volume", "55", timeout=3),
                        f"a real hotkey after the prompt was lost; the X focus is on {focused_window_name()!r}")

    def test_a_prompt_held_open_serves_the_players_events_throughout(self):
        self.start_agent()
        self.hotkey(SLEEP_TIMER)
        self.answer("Sleep Timer: Set | Cancel", "")
        # Messages reach the waiting agent more than the message filter's 3 s limit on a call
        # after the prompt's wait began (hotkeys, which wait for the prompt): the wait must go on
        # serving the player's events all the same.
        for step in ("next", "prev", "next"):
            time.sleep(3.5)
            self.hotkey(SHOW_RATE)
            started = time.monotonic()
            self.assertEqual(plk.itunes_ctl(step)[0], 0)
            self.assertLess(time.monotonic() - started, 2.0, f"the player's event after {step} stalled")
        self.assertEqual(plk.probe("visible", *PROMPT_WINDOW)[1], ["1"])
        real_keys("Escape")
        self.wait_answered("Sleep Timer", -1)
        self.assertFalse(self.log.named(events.CALL_WAIT_FAILED), self.log.texts("com"))
        self.assertTrue(self.wait_state("window.title", "Dawn - Bob"), self.state().get("window.title"))

    # --- VisualFeedback off --------------------------------------------------------------------

    def test_visual_feedback_off_answers_every_prompt_with_escape(self):
        self.start_agent(VisualFeedback=0)
        for command, title in [(SLEEP_TIMER, "Sleep Timer"), (SET_RATING, "Set Track Rating"), (TAG, "Tags")]:
            with self.subTest(title):
                self.hotkey(command)
                self.wait_answered(title, -1)
        self.assertEqual(plk.probe("visible", *PROMPT_WINDOW)[1], ["0"])
        self.assertEqual(self.log.names("sleep"), [], self.log.texts("sleep"))
        state = self.state()
        self.assertEqual((state["track.rating"], state["track.comment"]), ("70", "nice *calm *loud"))
        self.assertFalse([line for line in plk.itunes_log() if line.startswith("put ")])


if __name__ == "__main__":
    unittest.main()


class TestSeamsTest(unittest.TestCase):
    def test_only_the_test_build_of_the_agent_reads_the_test_seams(self):
        seam = "PLK_TEST_SHUTDOWN".encode("utf-16-le")
        self.assertIn(seam, plk.TEST_AGENT.read_bytes())
        self.assertNotIn(seam, plk.AGENT.read_bytes(), "the shipped agent would take its shutdown call from the environment")
