"""The hotkey commands against the iTunes stand-in: each command id as WM_HOTKEY and a few as real
key presses, checked by what the user would see: the player's state and call log, the OSD text
(from the agent's diagnostics log), the clipboard and iTunes' window."""
import shutil
import subprocess
import time
import unittest
from pathlib import Path

import events
import plk
from names import AGENT_WINDOW, CMD, PROMPT_CLASS, WM_HOTKEY


# Blocks by artist: Ann Ann | Bo | (none) "(None)" | ann | Cy Cy; by album: First First | Second
# Second | (none) | Third Third Third.
LIBRARY = """<library seed="3">
  <track Name="One" Artist="Ann" Album="First" Duration="200"/>
  <track Name="Two" Artist="Ann" Album="First" Duration="200"/>
  <track Name="Three" Artist="Bo" Album="Second" Duration="200"/>
  <track Name="Four" Album="Second" Duration="200"/>
  <track Name="Five" Artist="(None)" Duration="200"/>
  <track Name="Six" Artist="ann" Album="Third" Duration="200"/>
  <track Name="Seven" Artist="Cy" Album="Third" Duration="200"/>
  <track Name="Eight" Artist="Cy" Album="Third" Duration="200"/>
  <playlist Name="Party Shuffle" tracks="8 7"/>
  <player state="playing" playlist="Library" track="1" position="30" volume="50"/>
</library>
"""

# The names of the commands as the agent logs them, by CommandId, and the guarded ones.
NAMES = [c.name for c in plk.COMMANDS]
GUARDED = {c.id for c in plk.COMMANDS if c.guard != "-"}
NOT_CONNECTED = "iTunes Not Connected"

QUIET = {"ShowSplash": 0, "AULevel": 0, "StartiTunesAtStart": 0, "QuitiTunesOnExit": 0}


def bar(volume):
    return "Volume: [" + "".join("|" if 5 * i < volume else " " for i in range(20)) + "]"


class CommandCase(plk.AgentCase):
    """The stand-in playing the fixture library and the agent connected to it."""

    settings = {}  # on top of QUIET
    hotkeys = {}
    agent_exe = plk.AGENT

    @classmethod
    def setUpClass(cls):
        cls.library = plk.class_folder(cls) / "library.xml"
        cls.library.write_text(LIBRARY)

    def setUp(self):
        super().setUp()
        self.start_player(self.library)
        self.start_agent({**QUIET, **self.settings}, self.hotkeys, exe=self.agent_exe, connected=True)

    # -- doing and looking

    def ctl(self, *args):
        rc, out = plk.itunes_ctl(*args)
        self.assertEqual(rc, 0, out)

    def state(self):
        return plk.itunes_state()

    def calls(self):
        """The player's call log since the last clear, without the event lines."""
        return [line for line in plk.itunes_log() if not line.startswith("event ")]

    def fresh(self):
        """Forgets what the player and the agent have logged so far."""
        self.ctl("log", "clear")
        self.log.mark()

    def wait_call(self, line, timeout=5):
        """Waits until the player has answered a call with exactly this log line."""
        return plk.wait_until(lambda: line in self.calls(), timeout=timeout)

    def wait_osd(self, text, timeout=5):
        return self.log.wait_shown(text, timeout=timeout)


class DispatchTableTest(CommandCase):
    """Every CommandId once, against one player and agent."""

    def test_every_command_id(self):
        self.ctl("search", "old words")
        cases = [
            # id, what the player then answers (call log lines), OSD text, (state key, value)
            (CMD.PlayPause, ["call app.PlayPause"], "iTunes State:\nPaused", ("player", "paused")),
            (CMD.PlayPause, ["call app.PlayPause"], None, ("player", "playing")),
            (CMD.NextTrack, ["call app.NextTrack"], None, ("track.name", "Two")),
            (CMD.PreviousTrack, ["call app.PreviousTrack"], None, ("track.name", "One")),
            (CMD.ShowCurrent, [], "One\r\nAnn - First\r\nRating: ", None),
            (CMD.VolumeUp, ["put app.SoundVolume 55"], bar(55), ("volume", "55")),
            (CMD.VolumeDown, ["put app.SoundVolume 50"], bar(50), ("volume", "50")),
            (CMD.VolumeMute, ["put app.Mute true"], "iTunes Mute On", ("mute", "1")),
            (CMD.VolumeMute, ["put app.Mute false"], "iTunes Mute Off", ("mute", "0")),
            (CMD.ToggleShuffle, ["put playlist:1.Shuffle true"], "Shuffle:\nOn", ("shuffle", "1")),
            (CMD.ToggleShuffle, ["put playlist:1.Shuffle false"], "Shuffle:\nOff", ("shuffle", "0")),
            (CMD.RepeatMode, ["put playlist:1.SongRepeat 1"], "Repeat Mode:\nRepeat One", ("repeat", "1")),
            (CMD.RepeatMode, ["put playlist:1.SongRepeat 2"], "Repeat Mode:\nRepeat All", ("repeat", "2")),
            (CMD.RepeatMode, ["put playlist:1.SongRepeat 0"], "Repeat Mode:\nRepeat Off", ("repeat", "0")),
            (CMD.FastForward, ["put app.PlayerPosition 35"], None, ("position", "35")),
            (CMD.Rewind, ["put app.PlayerPosition 30"], None, ("position", "30")),
            (CMD.ClearSearch, [], None, ("search", "")),
            (CMD.UpdateIPod, ["call app.UpdateIPod"], None, None),
            (CMD.NextArtist, ["call track:1:3.Play"], None, ("track.name", "Three")),
            (CMD.PrevArtist, ["call track:1:1.Play"], None, ("track.name", "One")),
            (CMD.NextAlbum, ["call track:1:3.Play"], None, ("track.name", "Three")),
            (CMD.PrevAlbum, ["call track:1:1.Play"], None, ("track.name", "One")),
            (CMD.QuickPlaylist, ["call playlist:2.PlayFirstTrack"], None, ("playlist", "Party Shuffle")),
        ]
        # The position moves on while playing; hold it still for the seeks.
        for command_id, calls, osd, state in cases:
            with self.subTest(command=NAMES[command_id]):
                if command_id in (CMD.FastForward, CMD.Rewind):
                    self.ctl("pause")
                    self.ctl("seek", "30" if command_id == CMD.FastForward else "35")
                self.fresh()
                self.press(command_id)
                for line in calls:
                    self.assertTrue(self.wait_call(line), f"no {line!r} in {self.calls()}")
                if osd is not None:
                    self.assertTrue(self.wait_osd(osd), f"OSD texts {self.log.texts('osd')}")
                if state is not None:
                    self.assertTrue(self.wait_state(*state), f"state {self.state()}")
                if command_id in (CMD.FastForward, CMD.Rewind):
                    self.ctl("play")

        # The rating commands write the current track's rating.
        for command_id, rating in ((CMD.RateThree, 60), (CMD.RateZero, 0), (CMD.RateFive, 100), (CMD.RatingDec, 90),
                                  (CMD.RatingInc, 100), (CMD.RateOne, 20)):
            with self.subTest(command=NAMES[command_id]):
                self.fresh()
                self.press(command_id)
                self.assertTrue(plk.wait_until(lambda: any(line.endswith(f".Rating {rating}") and line.startswith("put")
                                                           for line in self.calls())), self.calls())
                self.assertTrue(self.wait_state("track.rating", str(rating)), self.state())
        self.fresh()
        self.press(CMD.ShowRate)
        self.assertTrue(plk.wait_until(lambda: any(t.startswith("Current Rating:\n") for t in self.log.shown())),
                        self.log.shown())

        # The sleep timer, the rating prompt and the tags editor ask through the input prompt.
        for command_id in (CMD.SleepTimer, CMD.SetRating, CMD.Tag):
            with self.subTest(command=NAMES[command_id]):
                self.fresh()
                self.press(command_id)
                self.assertTrue(self.log.wait_named(events.PROMPT_OPENED, timeout=5), self.log.entries())
                plk.probe("post", "--class", PROMPT_CLASS, "WM_KEYDOWN", "0x1B")
                self.assertTrue(plk.wait_until(lambda: [v for v in self.log.values(events.PROMPT_ANSWERED, r"^(.*) answered (-?\d+)$") if v[1] == "-1"]),
                                self.log.texts("prompt"))

        # Ids past the table do nothing and harm nothing.
        for command_id in (len(plk.COMMANDS), len(plk.COMMANDS) + 1, 1000):
            with self.subTest(command=command_id):
                self.fresh()
                self.press(command_id)
        plk.probe("send", *AGENT_WINDOW, "WM_NULL")
        self.assertEqual(self.log.names("command"), [])
        self.assertEqual(self.calls(), [])
        self.assertTrue(self.agent.running())

    def test_copy_song_info_replaces_what_the_clipboard_held(self):
        self.assertEqual(plk.probe("clip-set", "something else", "--format", "PLK Other")[0], 0)
        self.assertIn("PLK Other", plk.probe("clip-formats")[1])
        self.press(CMD.CopySongInfo)
        expected = "Now Playing Ann - One From The Album First"
        self.assertTrue(plk.wait_until(lambda: plk.probe("clip-get")[1] == [expected]), plk.probe("clip-get")[1])
        self.assertNotIn("PLK Other", plk.probe("clip-formats")[1])


class VolumeTest(CommandCase):
    def test_volume_is_written_unclamped_and_the_bar_follows_it(self):
        cases = [
            # start volume, muted, command, written, bar
            (98, "off", CMD.VolumeUp, 103, "[" + "|" * 20 + "]"),
            (2, "off", CMD.VolumeDown, -3, "[" + " " * 20 + "]"),
            (50, "on", CMD.VolumeUp, 55, "[" + "|" * 11 + " " * 9 + "]"),
        ]
        for start, muted, command_id, written, shown in cases:
            with self.subTest(start=start, muted=muted, command=NAMES[command_id]):
                self.ctl("volume", str(start))
                self.ctl("mute", muted)
                self.fresh()
                self.press(command_id)
                self.assertTrue(self.wait_osd("Volume: " + shown), self.log.shown())
                calls = self.calls()
                self.assertIn(f"put app.SoundVolume {written}", calls)
                if muted == "on":
                    # Unmuted first, then the volume changed.
                    self.assertLess(calls.index("put app.Mute false"), calls.index(f"put app.SoundVolume {written}"))
                    self.assertEqual(self.state()["mute"], "0")
                else:
                    self.assertNotIn("put app.Mute false", calls)


class NavigationGuardTest(CommandCase):
    def test_next_track_twice_at_once_reaches_itunes_once(self):
        self.fresh()
        self.assertEqual(plk.probe("post", *AGENT_WINDOW, WM_HOTKEY, CMD.NextTrack, "--count", "2")[0], 0)
        self.assertTrue(plk.wait_until(lambda: len(self.log.names("command")) == 2))
        self.assertTrue(self.wait_call("call app.NextTrack"))
        found = self.log.commands()
        self.assertEqual(found[0], (events.COMMAND_RUN, "NextTrack"), found)
        self.assertEqual(found[1][0], events.COMMAND_DROPPED_NAVIGATION_CLOSED, found)
        self.assertEqual(self.calls().count("call app.NextTrack"), 1)
        # The guard opens again a moment later.
        self.press(CMD.NextTrack)
        self.assertTrue(plk.wait_until(lambda: self.calls().count("call app.NextTrack") == 2))

    def test_rewind_three_seconds_in_writes_minus_two(self):
        self.ctl("pause")
        self.ctl("seek", "3")
        self.fresh()
        self.press(CMD.Rewind)
        self.assertTrue(self.wait_call("put app.PlayerPosition -2"), self.calls())

    def test_a_walk_that_finds_nothing_leaves_the_guard_open(self):
        self.ctl("select", "Library", "7")   # Cy, the last artist
        self.fresh()
        plk.probe("post", *AGENT_WINDOW, WM_HOTKEY, CMD.NextArtist)   # Next Artist: nothing after Cy
        plk.probe("post", *AGENT_WINDOW, WM_HOTKEY, CMD.PreviousTrack)   # Previous Track, right after
        self.assertTrue(self.wait_call("call app.PreviousTrack"), self.calls())
        self.assertEqual(self.log.names("command"), [events.COMMAND_RUN, events.COMMAND_RUN], self.log.entries("command"))
        self.assertEqual(self.log.ran(), ["NextArtist", "PreviousTrack"])
        self.assertFalse(any(line.endswith(".Play") for line in self.calls()), self.calls())


class SeekFeedbackTest(CommandCase):
    """Fast forward and rewind show where the player now is, in the display's own look."""

    def seek(self, start, command_id):
        self.ctl("pause")
        self.ctl("seek", str(start))
        self.fresh()
        self.press(command_id)

    def test_shows_the_new_position_and_the_length(self):
        # Track One is 3:20 long.
        cases = [
            (30, CMD.FastForward, "put app.PlayerPosition 35", "\u00bb 0:35 / 3:20"),
            (35, CMD.Rewind, "put app.PlayerPosition 30", "\u00ab 0:30 / 3:20"),
            # Past either end: the player keeps the position within the track; the display says where.
            (3, CMD.Rewind, "put app.PlayerPosition -2", "\u00ab 0:00 / 3:20"),
            (198, CMD.FastForward, "put app.PlayerPosition 203", "\u00bb 3:20 / 3:20"),
        ]
        for start, command_id, call, shown in cases:
            with self.subTest(start=start, command=NAMES[command_id]):
                self.seek(start, command_id)
                self.assertTrue(self.wait_call(call), self.calls())
                self.assertTrue(self.wait_osd(shown), self.log.shown())


class SeekWithoutFeedbackTest(CommandCase):
    settings = {"VisualFeedback": 0}

    def test_seeks_but_shows_nothing(self):
        self.ctl("pause")
        self.ctl("seek", "30")
        self.fresh()
        self.press(CMD.FastForward)
        self.assertTrue(self.wait_call("put app.PlayerPosition 35"), self.calls())
        plk.probe("send", *AGENT_WINDOW, "WM_NULL")
        self.assertEqual(self.log.shown(), [])


class PlaylistWalkTest(CommandCase):
    def walk(self, start, command_id):
        self.ctl("select", "Library", str(start))
        self.fresh()
        self.press(command_id)

    def test_walks_by_artist_and_album(self):
        cases = [
            # start index, command, track then playing (None: nothing started)
            (1, CMD.NextArtist, "Three"),   # Ann -> Bo
            (3, CMD.NextArtist, "Four"),    # Bo -> the (None) block
            (4, CMD.NextArtist, "Six"),     # "(None)" as text is in the same block; "ann" is another artist
            (6, CMD.NextArtist, "Seven"),   # ann -> Cy: case counts
            (8, CMD.NextArtist, None),      # Cy to the end: nothing
            (6, CMD.PrevArtist, "Four"),    # ann -> back to the start of the (None) block
            (3, CMD.PrevArtist, "One"),     # Bo -> Ann, whose block starts the playlist
            (2, CMD.PrevArtist, None),      # in the first block: nothing
            (1, CMD.NextAlbum, "Three"),   # First -> Second
            (4, CMD.NextAlbum, "Five"),    # Second -> the album-less track
            (7, CMD.PrevAlbum, "Five"),    # Third -> back to the album-less track
            (5, CMD.PrevAlbum, "Three"),   # album-less -> Second's first track
        ]
        for start, command_id, expected in cases:
            with self.subTest(start=start, command=NAMES[command_id]):
                self.walk(start, command_id)
                if expected is None:
                    plk.probe("send", *AGENT_WINDOW, "WM_NULL")
                    self.assertFalse(any(line.endswith(".Play") for line in self.calls()), self.calls())
                    self.assertEqual(self.state()["track.playOrderIndex"], str(start))
                else:
                    self.assertTrue(self.wait_state("track.name", expected), self.state())

    def test_walk_follows_the_shuffled_play_order(self):
        self.ctl("shuffle", "on")
        order = [line.split("\t") for line in plk.itunes_ctl("order")[1].split("\n") if line]
        artists = [fields[3] if len(fields) > 3 else "" for fields in order]
        names = [fields[2] for fields in order]
        self.ctl("select", "Library", "1")
        # The first track after index 1 whose artist differs, in the shuffled order.
        expected = next(names[i] for i in range(1, len(names)) if artists[i] != artists[0]) \
            if any(a != artists[0] for a in artists[1:]) else None
        if expected is None:
            self.skipTest("the shuffle put every artist together")
        self.fresh()
        self.press(CMD.NextArtist)
        self.assertTrue(self.wait_state("track.name", expected), (self.state(), order))


class QuickPlaylistTest(CommandCase):
    settings = {"QuickPlaylist": "No Such List"}

    def test_missing_playlist_plays_nothing(self):
        self.fresh()
        self.press(CMD.QuickPlaylist)
        self.assertTrue(self.wait_call('get playlists.ItemByName "No Such List"', timeout=5) or
                        any("ItemByName" in line for line in self.calls()), self.calls())
        plk.probe("send", *AGENT_WINDOW, "WM_NULL")
        self.assertFalse(any("PlayFirstTrack" in line for line in self.calls()), self.calls())
        self.assertEqual(self.state()["playlist"], "Library")


class ITunesWindowTest(CommandCase):
    """Show/Hide and Clear Search work on the player's own window, connected or not."""

    PLAYER = ("--class", "iTunes")

    def setUp(self):
        super().setUp()
        self.notepad = None

    def tearDown(self):
        if self.notepad is not None:
            self.notepad.kill()
        super().tearDown()

    @staticmethod
    def keyboard_on(x_class):
        """Whether the X focus, where typed keys go, is on a window of that X class."""
        focus = plk.focused_x_window()
        return bool(focus) and focus in plk.x_windows_of(x_class)

    def wait_in_front(self, player):
        """Until the player is the foreground window (or not) and the keyboard is where that says."""
        self.assertTrue(self.wait_state("window.foreground", "1" if player else "0"), self.state())
        x_class = "iTunes" if player else "notepad"
        self.assertTrue(plk.wait_until(lambda: self.keyboard_on(x_class), timeout=5), f"the keyboard is not on {x_class}")

    def to_front(self):
        self.assertEqual(plk.probe("foreground", *self.PLAYER)[0], 0)
        self.wait_in_front(True)

    def other_in_front(self):
        """Notepad in front of the player, shown and with the keyboard, as a user would see it
        before pressing a key (a window that is still coming up takes the front once it is up)."""
        if self.notepad is None:
            self.notepad = plk.Process("notepad")
            self.assertEqual(plk.probe("wait", "--class", "Notepad", "--visible", "--timeout", "10000")[0], 0)
        plk.probe("foreground", "--class", "Notepad")
        self.wait_in_front(False)

    def test_show_hide_from_front_minimised_and_behind(self):
        self.to_front()
        self.press(CMD.ShowHide)
        self.assertTrue(self.wait_state("window.minimized", "1"), self.state())
        self.press(CMD.ShowHide)
        self.assertTrue(self.wait_state("window.minimized", "0"), self.state())
        self.other_in_front()
        self.press(CMD.ShowHide)
        self.wait_in_front(True)
        self.assertEqual(self.state()["window.minimized"], "0")

    def test_clear_search_empties_the_box_and_moves_the_focus_only_when_itunes_is_in_front(self):
        cases = [
            # player in front, search box focused before, focused after
            (True, True, True),
            (True, False, True),
            (False, False, False),
        ]
        for front, focused, focused_after in cases:
            with self.subTest(front=front, focused=focused):
                self.ctl("search", "old words")
                if front:
                    self.to_front()
                else:
                    self.other_in_front()
                self.ctl("focus", "search" if focused else "window")
                self.assertEqual(self.state()["window.searchFocus"], "1" if focused else "0")
                self.press(CMD.ClearSearch)
                self.assertTrue(self.wait_state("search", ""), self.state())
                self.assertTrue(self.wait_state("window.searchFocus", "1" if focused_after else "0"), self.state())


class QuitTest(CommandCase):
    def test_quit_ends_the_agent_and_leaves_itunes_alone(self):
        self.press(CMD.Quit)
        self.assertEqual(self.agent.wait(10), 0)
        self.assertEqual(plk.itunes_ctl("state")[0], 0, "iTunes was quit")


class ShowSettingsTest(CommandCase):
    """The agent runs from a folder of its own, beside a stand-in settings tool (Notepad, which
    stays up where it can be seen), and is started from elsewhere."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        folder = cls.library.parent / "Plektra Folder"
        folder.mkdir()
        shutil.copy(plk.AGENT, folder / "PlektraAgent.exe")
        shutil.copy(plk.PREFIX / "drive_c" / "windows" / "system32" / "notepad.exe", folder / "PlektraPrefs.exe")
        cls.agent_exe = folder / "PlektraAgent.exe"
        cls.prefs_exe = folder / "PlektraPrefs.exe"

    def test_show_settings_starts_the_settings_tool_from_the_agents_folder(self):
        self.press(CMD.ShowSettings)
        try:
            self.assertEqual(plk.probe("wait", "--class", "Notepad", "--timeout", "10000")[0], 0,
                             "the settings tool was not started")
            started = [args for _, args in prefs_processes()]
            self.assertEqual(len(started), 1, started)
            self.assertEqual(started[0][0].lower(), plk.win_path(self.prefs_exe).lower())
            self.assertEqual(len(started[0]), 1, "the settings tool got a command line")
        finally:
            for pid, _ in prefs_processes():
                subprocess.call(["kill", str(pid)])


def prefs_processes():
    """This prefix's PlektraPrefs processes: [(pid, arguments)]."""
    found = []
    marker = b"WINEPREFIX=" + str(plk.PREFIX).encode() + b"\0"
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            if marker not in (entry / "environ").read_bytes():
                continue
            args = [a.decode(errors="replace") for a in (entry / "cmdline").read_bytes().split(b"\0") if a]
        except OSError:
            continue
        if args and args[0].lower().endswith("plektraprefs.exe"):
            found.append((int(entry.name), args))
    return found


class RefusedHotkeysTest(plk.AgentCase):
    """Another program holds Win + P before the agent starts and "Take over Windows shortcuts" is
    off: the agent says so, once."""

    def setUp(self):
        super().setUp()
        plk.refused_hotkeys_path().unlink(missing_ok=True)
        self.holder = plk.Process(plk.PROBE, "hotkey-hold", "MOD_WIN", "0x50", "--timeout", "60000")
        self.addCleanup(self.holder.kill)
        self.assertTrue(plk.wait_until(lambda: plk.probe("hotkey-held", "MOD_WIN", "0x50")[0] == 0),
                        "the other program does not hold Win + P")

    def start_agent(self, show_in_tray):
        super().start_agent({"ShowSplash": 0, "AULevel": 0, "StartiTunesAtStart": 0,
                             "ShowInTray": show_in_tray, "TakeOverShortcuts": 0})

    @staticmethod
    def refused_file():
        return plk.refused_hotkeys_path().read_bytes().decode("utf-8").replace("\r\n", "\n")

    TOLD = "Plektra could not register this hotkey:\nPlay/Pause (Win + P)"

    def test_told_by_balloon_and_kept_for_the_settings_tool(self):
        self.start_agent(1)
        self.assertTrue(self.log.wait_detail(events.HOTKEY_REFUSAL_TOLD_BY_BALLOON, self.TOLD), self.log.entries())
        self.assertEqual(self.log.pairs("hotkey"), [(events.HOTKEY_REFUSED, "Play/Pause (Win + P)"),
                                                    (events.HOTKEY_REFUSAL_TOLD_BY_BALLOON, self.TOLD)])
        # Windows' own shortcut, left to Windows with the setting off.
        self.assertEqual(self.refused_file(), "0 80 8\tPlay/Pause\tWin + P\theld by Windows\n")
        # Everything else is held.
        self.assertEqual(plk.probe("hotkey-held", "MOD_WIN", "VK_RIGHT")[0], 0)

        # The same refusal at the next pass is not told again; once the key is free, the file empties.
        self.log.mark()
        plk.probe("post", *AGENT_WINDOW, plk.WM_TESTSETTINGS)
        self.assertTrue(self.log.wait_shown("Plektra\nSettings Test"))
        self.assertEqual(self.log.pairs("hotkey"), [(events.HOTKEY_REFUSED, "Play/Pause (Win + P)")])
        self.holder.kill()
        plk.probe("post", *AGENT_WINDOW, plk.WM_TESTSETTINGS)
        self.assertTrue(plk.wait_until(lambda: self.refused_file() == ""))
        self.assertEqual(plk.probe("hotkey-held", "MOD_WIN", "0x50")[0], 0, "Win + P was not taken once free")

    def test_told_on_the_display_without_a_tray_icon(self):
        self.start_agent(0)
        self.assertTrue(self.log.wait_shown(self.TOLD), self.log.entries())


class NotConnectedCase(plk.AgentCase):
    """The agent without iTunes."""

    def setUp(self):
        super().setUp()
        self.start_agent({**QUIET, **self.settings})
        self.assertTrue(self.log.wait_named(events.PLAYER_DISCONNECTED))


class NotConnectedTest(NotConnectedCase):
    """Without iTunes the commands do nothing but say so, and track navigation still pauses after
    a skip."""

    def test_the_guard_closes_after_a_skip_that_reaches_no_itunes(self):
        self.log.mark()
        self.assertEqual(plk.probe("post", *AGENT_WINDOW, WM_HOTKEY, CMD.NextTrack, "--count", "2")[0], 0)
        self.assertTrue(plk.wait_until(lambda: len(self.log.names("command")) == 2), self.log.entries())
        found = self.log.commands()
        self.assertEqual(found[0], (events.COMMAND_RUN, "NextTrack"), found)
        self.assertEqual(found[1][0], events.COMMAND_DROPPED_NAVIGATION_CLOSED, found)
        # The skip that ran said why it did nothing; the dropped one said nothing.
        self.assertEqual(self.log.shown(), [NOT_CONNECTED])

    def notices(self):
        """The times (seconds into the day) at which the display was told "iTunes Not Connected"."""
        times = []
        for clock, detail in self.log.timed(events.OSD_SHOWN):
            if detail == NOT_CONNECTED:
                h, m, sec = clock.split(":")
                times.append(int(h) * 3600 + int(m) * 60 + float(sec))
        return times

    def test_said_at_most_once_every_few_seconds_and_not_for_commands_without_itunes(self):
        # Copy Song Info works from the last track without iTunes: no notice for it.
        self.log.mark()
        self.assertEqual(plk.probe("post", *AGENT_WINDOW, WM_HOTKEY, CMD.CopySongInfo)[0], 0)
        self.assertTrue(plk.wait_until(lambda: self.log.commands() == [(events.COMMAND_RUN, "CopySongInfo")]), self.log.entries())
        plk.probe("send", *AGENT_WINDOW, "WM_NULL")
        self.assertEqual(self.log.shown(), [])
        # Keys that need iTunes, pressed again and again for over four seconds.
        deadline = time.monotonic() + 4.5
        presses = 0
        while time.monotonic() < deadline:
            # As fast as the agent takes them, which keeps the log from turning over meanwhile.
            batch = plk.AgentLog()
            for command_id in (CMD.PlayPause, CMD.VolumeUp, CMD.FastForward, CMD.ShowCurrent):
                self.assertEqual(plk.probe("post", *AGENT_WINDOW, WM_HOTKEY, command_id)[0], 0)
                presses += 1
            self.assertTrue(plk.wait_until(lambda: len(batch.names("command")) >= 4, timeout=10), batch.entries())
        times = self.notices()
        self.assertEqual(len(times), 2, self.log.shown())
        self.assertGreaterEqual(times[1] - times[0], 2.9, times)


class NotConnectedWithoutFeedbackTest(NotConnectedCase):
    settings = {"VisualFeedback": 0}

    def test_nothing_is_said_with_visual_feedback_off(self):
        self.log.mark()
        for command_id in (CMD.PlayPause, CMD.NextTrack, CMD.FastForward):
            self.assertEqual(plk.probe("post", *AGENT_WINDOW, WM_HOTKEY, command_id)[0], 0)
        self.assertTrue(plk.wait_until(lambda: len(self.log.names("command")) == 3), self.log.entries())
        plk.probe("send", *AGENT_WINDOW, "WM_NULL")
        self.assertEqual(self.log.shown(), [])


class RealKeyPressTest(CommandCase):
    """Keys typed on the X display while a Wine window has the focus reach the agent as hotkeys."""

    def key(self, keys):
        plk.focus_player()
        subprocess.run(["xdotool", "key", keys], capture_output=True, timeout=10)

    def test_win_right_skips_and_win_up_raises_the_volume(self):
        self.fresh()
        self.key("super+Right")
        self.assertTrue(self.wait_call("call app.NextTrack"), self.log.texts("command"))
        self.assertTrue(self.wait_state("track.name", "Two"))
        self.key("super+Up")
        self.assertTrue(self.wait_osd(bar(55)), self.log.shown())
        self.assertEqual(self.state()["volume"], "55")


class HandEditedVolumeStepTest(CommandCase):
    """A negative step typed into config.xml is taken as the smallest the settings tool offers, so
    Up still raises and Down still lowers."""

    settings = {"VolumeChangeInt": -5}
    key = RealKeyPressTest.key

    def test_win_up_raises_and_win_down_lowers_by_the_smallest_step(self):
        for keys, volume in (("super+Up", "51"), ("super+Up", "52"), ("super+Down", "51")):
            with self.subTest(keys=keys):
                self.fresh()
                self.key(keys)
                self.assertTrue(self.wait_state("volume", volume), self.state().get("volume"))


if __name__ == "__main__":
    unittest.main()
