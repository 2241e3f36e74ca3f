"""Other players through Windows' media session: the agent against MediaApp.exe, published by the
media session class that stands in for Windows' in the test prefix. Checked by what the user
would see: the media app's state, the display's texts (from the agent's diagnostics log) and the
screen, the tooltip, and whether the agent's window answers."""
import subprocess
import tempfile
import unittest
from pathlib import Path

import events
import plk
from names import AGENT_WINDOW, CMD, COMMANDS, OSD_WINDOW
from test_player import mean_colour, screen_region

MEDIA_APP = plk.BIN / "MediaApp.exe"

PLAY_PAUSE, PREVIOUS, NEXT, SHOW_CURRENT, VOLUME_UP, SHUFFLE, RATE_THREE, REPEAT, FORWARD, REWIND, \
    SHOW_HIDE, COPY_SONG_INFO = (CMD.PlayPause, CMD.PreviousTrack, CMD.NextTrack, CMD.ShowCurrent, CMD.VolumeUp,
                                 CMD.ToggleShuffle, CMD.RateThree, CMD.RepeatMode, CMD.FastForward, CMD.Rewind,
                                 CMD.ShowHide, CMD.CopySongInfo)

QUIET = {"ShowSplash": 0, "AULevel": 0, "StartiTunesAtStart": 0, "QuitiTunesOnExit": 0, "QuitWithiTunes": 0,
         "OSDFormat": "%track%\r\n%artist%"}
AUTOMATIC = {**QUIET, "Player": 1}


def media_ctl(*args, app=None, timeout=60):
    """`MediaApp.exe [--app APP] --ctl ARGS...`: (exit code, output)."""
    return plk.wine(MEDIA_APP, *(["--app", app] if app else []), "--ctl", *args, timeout=timeout)


def media_state(app=None):
    rc, out = media_ctl("state", app=app)
    return dict(line.split("=", 1) for line in out.split("\n") if "=" in line) if rc == 0 else {}


def session_art_files():
    return sorted(p.name for p in plk.temp_dir().glob("PlektraSessionArt-*"))


class MediaCase(plk.AgentCase):
    """Media apps of the test's own (ended with it) and the agent following their session."""

    settings = AUTOMATIC
    end_by = "exit"

    def setUp(self):
        super().setUp()
        self.apps = []
        self.addCleanup(self.end_apps)
        for stale in plk.temp_dir().glob("PlektraSessionArt-*"):
            stale.unlink()

    def start_app(self, name="Spotify"):
        proc = plk.Process(MEDIA_APP, "--app", name)
        self.apps.append((name, proc))
        self.assertTrue(plk.wait_until(lambda: media_ctl("state", app=name)[0] == 0, timeout=15),
                        f"the media app {name} did not start")
        return proc

    def end_apps(self):
        for name, proc in self.apps:
            if proc.running():
                media_ctl("quit", app=name, timeout=10)
                try:
                    proc.wait(10)
                except subprocess.TimeoutExpired:
                    proc.kill()
        self.apps = []

    def ctl(self, *args, app="Spotify"):
        rc, out = media_ctl(*args, app=app)
        self.assertEqual(rc, 0, out)

    def wait_osd(self, text, timeout=5):
        return self.log.wait_shown(text, timeout=timeout)

    def wait_app(self, key, value, app="Spotify", timeout=5):
        return plk.wait_until(lambda: media_state(app).get(key) == value, timeout=timeout, interval=0.1)

    def answers(self):
        return plk.probe("send", *AGENT_WINDOW, "WM_NULL", "--timeout", "1000")[0] == 0

    def start_following(self, settings=None, app="Spotify"):
        """The agent, once it shows the app's current track."""
        self.start_agent(settings, running=True)
        title = media_state(app)["track.title"]
        self.assertTrue(self.log.wait_named(events.MEDIA_SESSION_CURRENT), self.log.lines()[-20:])
        self.assertTrue(plk.wait_until(lambda: any(t.startswith(title + "\r\n") for t in self.log.shown())),
                        self.log.shown())


class FollowTest(MediaCase):
    """Automatic, without iTunes: the session's track on the display, its keys reaching the app."""

    def test_track_and_cover_are_shown_and_the_playback_keys_reach_the_app(self):
        self.start_app()
        with tempfile.TemporaryDirectory() as tmp:
            cover = Path(tmp) / "red.png"
            subprocess.run(["convert", "-size", "64x64", "xc:#E00000", str(cover)], check=True)
            self.ctl("cover", plk.win_path(cover))
            self.start_following({"OSDAlwaysUp": 1, "OSDAlpha": 0, "OSDBkColorRef": 0x00C08040, "OSDUseBorder": 0,
                                  "OSDShowArt": 1})
            self.assertEqual(plk.probe("wait", *OSD_WINDOW, "--visible", "--timeout", "5000")[0], 0)
            self.assertEqual(len(session_art_files()), 1, "the cover was not taken from the session")
            rc, lines = plk.probe("rect", *OSD_WINDOW)
            left, top, right, bottom = map(int, lines[0].split())
            side = bottom - top - 40
            # The compositor shows the picture a moment after it is applied.
            red = lambda: mean_colour([row[24:16 + side] for row in screen_region(left, top, right - left, bottom - top)[24:16 + side]])
            self.assertTrue(plk.wait_until(lambda: red()[0] > 180 and red()[2] < 80, timeout=5), red())
        self.assertTrue(plk.wait_until(
            lambda: "Plektra\nPlaying in Spotify\nFirst Light - The Standins" in self.log.details(events.TRAY_TOOLTIP_SET)), self.log.texts("tray"))

        self.press(NEXT)
        self.assertTrue(self.wait_app("track.title", "Second Wind"))
        self.assertTrue(self.wait_osd("Second Wind\r\nThe Standins"), self.log.shown())
        self.press(PREVIOUS)
        self.assertTrue(self.wait_app("track.title", "First Light"))
        self.press(PLAY_PAUSE)
        self.assertTrue(self.wait_app("playing", "0"))
        self.assertTrue(self.wait_osd("Spotify State:\nPaused"), self.log.shown())
        self.press(PLAY_PAUSE)
        self.assertTrue(self.wait_app("playing", "1"))
        self.press(FORWARD)
        self.assertTrue(self.wait_app("position", "5"))
        self.assertTrue(self.wait_osd("» 0:05 / 3:20"), self.log.shown())
        self.press(SHUFFLE)
        self.assertTrue(self.wait_app("shuffle", "1"))
        self.assertTrue(self.wait_osd("Shuffle:\nOn"), self.log.shown())
        self.press(REPEAT)
        self.assertTrue(self.wait_app("repeat", "track"))
        self.assertTrue(self.wait_osd("Repeat Mode:\nRepeat One"), self.log.shown())

    def test_what_the_app_cannot_do_says_so(self):
        self.start_app()
        self.ctl("allow", "shuffle", "off")
        self.ctl("allow", "seek", "off")
        self.start_following()
        for key in (RATE_THREE, SHOW_HIDE, SHUFFLE, FORWARD):
            with self.subTest(COMMANDS[key].key):
                mark = len(self.log.shown())
                self.press(key)
                self.assertTrue(plk.wait_until(lambda: "Not available in Spotify" in self.log.shown()[mark:]),
                                self.log.shown()[mark:])
        state = media_state()
        self.assertEqual((state["shuffle"], state["position"]), ("0", "0"))
        # Without a sound of its own in the mixer, the app's volume is not there to change either.
        mark = len(self.log.shown())
        self.press(VOLUME_UP)
        self.assertTrue(plk.wait_until(lambda: "Not available in Spotify" in self.log.shown()[mark:]))

    def test_a_second_session_becoming_current_is_followed(self):
        self.start_app("Spotify")
        self.start_following()
        self.start_app("Radio")
        self.ctl("track", "News", "Host", "Live", app="Radio")
        self.assertTrue(self.wait_osd("News\r\nHost", timeout=10), self.log.shown())
        self.assertTrue(plk.wait_until(lambda: "Plektra\nPlaying in Radio\nNews - Host" in self.log.details(events.TRAY_TOOLTIP_SET)))
        self.press(NEXT)
        self.assertTrue(self.wait_app("track.title", "Second Wind", app="Radio"))
        self.assertEqual(media_state("Spotify")["track.title"], "First Light")
        # The second one going back to the first.
        mark = len(self.log.details(events.TRAY_TOOLTIP_SET))
        self.ctl("quit", app="Radio")
        self.assertTrue(plk.wait_until(lambda: "Plektra\nPlaying in Spotify\nFirst Light - The Standins"
                                       in self.log.details(events.TRAY_TOOLTIP_SET)[mark:], timeout=10))
        self.press(NEXT)
        self.assertTrue(self.wait_app("track.title", "Second Wind"))


class ChoiceTest(MediaCase):
    """Which player the setting follows."""

    def test_automatic_moves_to_itunes_while_it_runs(self):
        self.start_app()
        self.start_following()
        self.start_player()
        self.assertTrue(self.log.wait_named(events.PLAYER_CONNECTED, timeout=15), self.log.texts("connect"))
        before = plk.itunes_state().get("track.name")
        self.press(NEXT)
        self.assertTrue(plk.wait_until(lambda: plk.itunes_state().get("track.name") != before))
        self.assertEqual(media_state()["track.title"], "First Light")
        mark = len(self.log.details(events.TRAY_TOOLTIP_SET))
        plk.stop_itunes(self.itunes)
        self.assertTrue(plk.wait_until(lambda: "Plektra\nPlaying in Spotify\nFirst Light - The Standins"
                                       in self.log.details(events.TRAY_TOOLTIP_SET)[mark:], timeout=15), self.log.texts("tray"))
        self.press(NEXT)
        self.assertTrue(self.wait_app("track.title", "Second Wind"))

    def test_only_itunes_and_an_old_file_never_follow_the_session(self):
        self.start_app()
        for name, settings in (("iTunes", {**QUIET, "Player": 0}), ("no Player element", QUIET)):
            with self.subTest(name):
                plk.write_config(settings=settings)
                self.start_agent(config=False, running=True)
                self.press(NEXT)
                self.assertTrue(self.wait_osd("iTunes Not Connected"), self.log.shown())
                self.assertEqual(media_state()["track.title"], "First Light")
                self.assertFalse(self.log.named(events.MEDIA_SESSION_FOLLOWED))
                self.end_agent()

    def test_a_new_file_says_automatic(self):
        self.start_app()
        plk.config_path().unlink(missing_ok=True)
        self.start_agent(config=False, running=True)
        self.assertIn('<Player value="1"/>', plk.read_config())
        # Its defaults start iTunes, which Automatic then follows, leaving the session alone.
        self.assertTrue(self.log.wait_named(events.PLAYER_CONNECTED, timeout=15), self.log.texts("connect"))
        self.press(NEXT)
        self.assertTrue(self.log.wait_ran("NextTrack"), self.log.texts("command"))
        self.assertEqual(media_state()["track.title"], "First Light")
        self.assertFalse(self.log.named(events.MEDIA_SESSION_FOLLOWED))


class FaultTest(MediaCase):
    """A session that does not answer, goes away, or gives bad data."""

    def test_a_blocked_app_leaves_the_agent_answering_and_says_so(self):
        self.start_app()
        self.start_following()
        self.ctl("block", "9000")
        self.press(NEXT)
        self.assertTrue(self.answers(), "the agent's window did not answer while the app was blocked")
        self.assertTrue(self.wait_osd("Spotify Not Responding", timeout=8), self.log.shown())
        self.assertTrue(self.answers())
        self.assertTrue(self.log.named(events.MEDIA_SESSION_NOT_RESPONDING))

    def test_the_app_ending_mid_call_leaves_nothing_held(self):
        app = self.start_app()
        with tempfile.TemporaryDirectory() as tmp:
            cover = Path(tmp) / "c.png"
            subprocess.run(["convert", "-size", "32x32", "xc:blue", str(cover)], check=True)
            self.ctl("cover", plk.win_path(cover))
            self.start_following()
            self.assertTrue(plk.wait_until(lambda: len(session_art_files()) == 1), session_art_files())
            self.ctl("block", "20000")
            self.press(NEXT)
            app.kill()
            # The session is gone: its cover file with it, and the keys back to iTunes' words.
            self.assertTrue(plk.wait_until(lambda: session_art_files() == [], timeout=10), session_art_files())
            self.assertTrue(self.answers())
            mark = len(self.log.shown())
            self.press(SHOW_CURRENT)
            self.assertTrue(plk.wait_until(lambda: "iTunes Not Connected" in self.log.shown()[mark:]),
                            self.log.shown()[mark:])

    def test_bad_session_data_is_shown_safely(self):
        self.start_app()
        self.start_following()
        with tempfile.TemporaryDirectory() as tmp:
            huge = Path(tmp) / "huge.bmp"
            huge.write_bytes(b"BM" + b"\0" * (20 << 20))
            broken = Path(tmp) / "broken.png"
            broken.write_bytes(b"\x89PNG\r\n\x1a\n" + b"garbage" * 100)
            gone = Path(tmp) / "gone.png"  # a stream that cannot be opened
            cases = (("", "Nobody", str(huge)), ("x" * 3000, "Long", str(broken)), ("Tab\there", "Ctl\x01", ""),
                     ("Gone", "Unreadable", str(gone)))
            for title, artist, cover in cases:
                with self.subTest(artist):
                    mark = len(self.log.shown())
                    self.ctl("cover", *([plk.win_path(Path(cover))] if cover else []))
                    self.ctl("track", title, artist, "Album")
                    shown = lambda: [t for t in self.log.shown()[mark:] if "\r\n" in t and artist[:3] in t]
                    self.assertTrue(plk.wait_until(shown, timeout=10), self.log.shown()[mark:])
                    self.assertTrue(self.answers())
        self.assertTrue(self.log.named(events.MEDIA_COVER_REFUSED), "a 20 MB cover was taken")
        self.assertTrue(self.log.named(events.MEDIA_COVER_NOT_READ), "a cover that cannot be opened was not told")


if __name__ == "__main__":
    unittest.main()
