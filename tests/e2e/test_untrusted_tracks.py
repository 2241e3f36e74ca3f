"""Tracks whose fields and covers are hostile, from a library file of the test's own: a name of
3,000 characters, control characters before a long name, broken UTF-16, and covers of 60000x1,
1x60000 and 9000x9000 pixels (beyond what the display decodes even scaled). The agent lives, answers within a second, keeps its display (and
the prompt) inside the work area, and its memory stays bounded."""
import subprocess
import time
import unittest

import events
import plk
from test_osd import screen_size

from names import AGENT_WINDOW, CMD, OSD_WINDOW, PROMPT_CLASS, WM_HOTKEY  # noqa: F401

PROMPT = ("--class", PROMPT_CLASS, "--scope", "top")
SLEEP_TIMER = CMD.SleepTimer

SETTINGS = {
    "ShowSplash": 0, "AULevel": 0, "StartiTunesAtStart": 0, "QuitiTunesOnExit": 0, "OSDFadeEffects": 0,
    "OSDAlwaysUp": 1, "OSDShowArt": 1, "OSDFontPoint": 200, "OSDFormat": "%track%\n%artist%",
    "iTunesTitle": "%track%",
}


LONG_NAME = "Long " * 600  # 3,000 characters
TRACKS = [
    # name (XML attribute text), cover, what the display's first line starts with
    (LONG_NAME, "wide.png", "Long Long"),
    ("&#x1;&#x7;&#x9;&#xA;&#xD;&#x1B;" + "Ctrl " * 400, "tall.png", "      Ctrl Ctrl"),
    ("Broken &#xD800; pair &#xDC00;", "huge.png", "Broken \ufffd pair \ufffd"),
]


class UntrustedTrackTest(plk.AgentCase):
    settings = SETTINGS
    end_timeout = 15

    @classmethod
    def setUpClass(cls):
        folder = plk.class_folder(cls)
        for name, (w, h) in {"wide.png": (60000, 1), "tall.png": (1, 60000), "huge.png": (9000, 9000)}.items():
            (folder / name).write_bytes(plk.png(w, h))
        tracks = "\n".join(plk.cover_track(name, f"A{i}", folder / cover, 2) for i, (name, cover, _) in enumerate(TRACKS))
        cls.library = folder / "library.xml"
        cls.library.write_text(f'<library seed="1">\n{tracks}\n'
                               # Playing the last: each track chosen in turn is a change of track.
                               f'  <player state="playing" playlist="Library" track="{len(TRACKS)}"/>\n</library>\n')

    def setUp(self):
        super().setUp()
        self.start_player(self.library)

    def start_agent(self, **settings):
        super().start_agent(settings, connected=True)

    def answers(self):
        return plk.probe("send", *AGENT_WINDOW, "WM_NULL", "--timeout", "1000")[0] == 0

    def box(self, window):
        rc, lines = plk.probe("info", *window)
        self.assertEqual(rc, 0)
        info = dict(line.split("=", 1) for line in lines if "=" in line)
        left, top, right, bottom = map(int, info["rect"].split())
        return left, top, right, bottom

    def assert_inside(self, window, what):
        width, height = screen_size()  # Wine's work area here: no taskbar
        left, top, right, bottom = self.box(window)
        self.assertTrue(0 <= left < right <= width and 0 <= top < bottom <= height,
                        f"{what}: {(left, top, right, bottom)} is not inside {width}x{height}")

    def private_mb(self):
        rc, lines = plk.probe("info", *AGENT_WINDOW)
        pid = next(line.split("=", 1)[1] for line in lines if line.startswith("pid="))
        rc, lines = plk.probe("usage", "--pid", pid)
        return int(dict(line.split("=", 1) for line in lines)["private"]) / 2**20

    def test_hostile_fields_and_covers_leave_the_agent_answering_with_its_display_on_the_screen(self):
        for mode in (1, 2):
            with self.subTest(OSDArtMode=mode):
                self.start_agent(OSDArtMode=mode)
                for index, (_, cover, first_line) in enumerate(TRACKS, 1):
                    mark = len(self.log.shown())
                    self.assertEqual(plk.itunes_ctl("select", "Library", str(index))[0], 0)
                    shown = lambda: [t for t in self.log.shown()[mark:] if t.startswith(first_line)]
                    self.assertTrue(plk.wait_until(shown, timeout=10), f"{cover}: {self.log.texts('osd')[mark:]}")
                    self.assertTrue(self.answers(), f"{cover}: the agent's window did not answer within 1 s")
                    self.assertEqual(plk.probe("wait", *OSD_WINDOW, "--visible", "--timeout", "5000")[0], 0)
                    time.sleep(0.2)  # the picture is applied right after the text is logged
                    self.assert_inside(OSD_WINDOW, cover)
                    line = shown()[0].split("\n")[0]
                    self.assertNotIn("\r", line)
                    self.assertLessEqual(len(line), 1024)
                    private = self.private_mb()
                    print(f"\n    OSDArtMode {mode}, {cover}: display {self.box(OSD_WINDOW)}, private {private:.0f} MB")
                    self.assertLess(private, 200, f"{cover}: {private:.0f} MB")
                self.assertTrue(any("9000 x 9000 pixels, more than the display decodes" in e["detail"]
                                    for e in self.log.named(events.ART_TOO_LARGE)), self.log.shown())
                # The player's window is titled with the name as text.
                title = plk.itunes_state().get("window.title", "")
                self.assertTrue(title.startswith("Broken \ufffd pair"), ascii(title))
                self.assertTrue(self.agent.running())
                self.tearDown()
                self.setUp()

    def test_the_prompt_at_the_largest_font_stays_on_the_screen(self):
        self.start_agent(OSDFontPoint=2000)
        plk.probe("post", *AGENT_WINDOW, str(WM_HOTKEY), str(SLEEP_TIMER))
        self.assertEqual(plk.probe("wait", *PROMPT, "--visible", "--timeout", "5000")[0], 0, "no prompt")
        time.sleep(0.2)
        self.assert_inside(PROMPT, "the prompt")
        subprocess.call(["xdotool", "key", "Escape"])
        self.assertEqual(plk.probe("gone", *PROMPT, "--visible", "--timeout", "3000")[0], 0)


if __name__ == "__main__":
    unittest.main()
