"""The player bridge inside the running agent, against the iTunes stand-in's demo library: a new
track renames iTunes' window by the title template and shows on the OSD with its cover exported to
the temporary folder as plk_art.<ext>, which goes with the next track and at shutdown, when iTunes
also gets its own title back."""
import subprocess
import tempfile
import unittest
from pathlib import Path

import plk

from names import AGENT_WINDOW, IDM_EXIT, OSD_WINDOW, WM_COMMAND  # noqa: F401

SETTINGS = {
    "ShowSplash": 0, "AULevel": 0, "StartiTunesAtStart": 0, "QuitiTunesOnExit": 0,
    "OSDFadeEffects": 0, "InfoShowTime": 1000, "OSDShowMissingTags": 1,
    "iTunesTitle": "%track% / %composer% / %tags%",
}

# Demo library tracks by their index in the playlist "Library": name, title, art file (or None).
FIRST = ("Harbour Lights / M. Vell / dreamy night", "plk_art.jpg")
PNG_TRACK = ("5", "Lantern / M. Vell / live", "plk_art.png")
NO_COMPOSER = ("16", "Field Notes I / (None) / ambient focus", "plk_art.tmp")
NO_ART = ("20", "Neon Rain / N. Quell / night", None)


class TrackDisplayTest(plk.ConnectedCase):
    settings = SETTINGS
    end_by = "exit"

    def osd_visible(self):
        return plk.probe("visible", *OSD_WINDOW)[1] == ["1"]

    def wait_shown(self):
        return plk.probe("wait", *OSD_WINDOW, "--visible", "--timeout", "5000")[0] == 0

    def play(self, index, title, art):
        # The last display's time (1 s) runs out first, so that showing again can be seen.
        self.assertEqual(plk.probe("gone", *OSD_WINDOW, "--visible", "--timeout", "5000")[0], 0)
        self.assertEqual(plk.itunes_ctl("select", "Library", index)[0], 0)
        self.assertTrue(self.wait_shown(), "the new track was not shown")
        self.assertTrue(self.wait_state("window.title", title), plk.itunes_state().get("window.title"))
        self.assertEqual(plk.art_files(), [art] if art else [])

    def test_each_track_renames_itunes_shows_and_replaces_its_art(self):
        # Connecting reads the current track and titles iTunes, but shows nothing yet.
        title, art = FIRST
        self.assertTrue(self.wait_state("window.title", title), plk.itunes_state().get("window.title"))
        self.assertEqual(plk.art_files(), [art])
        self.assertFalse(self.osd_visible())

        # Playing shows the track; every change brings its own cover file and drops the last one.
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.assertTrue(self.wait_shown(), "playing did not show the track")
        for index, title, art in (PNG_TRACK, NO_COMPOSER, NO_ART, PNG_TRACK):
            with self.subTest(track=index):
                self.play(index, title, art)

        # Stopping changes nothing; leaving gives iTunes its title back and takes the cover file.
        self.assertEqual(plk.itunes_ctl("stop")[0], 0)
        self.assertEqual(plk.itunes_state().get("window.title"), PNG_TRACK[1])
        self.assertEqual(plk.art_files(), ["plk_art.png"])
        plk.probe("post", *AGENT_WINDOW, "WM_COMMAND", str(IDM_EXIT))
        self.assertEqual(self.agent.wait(10), 0)
        self.assertEqual(plk.itunes_state().get("window.title"), "iTunes")
        self.assertEqual(plk.art_files(), [])
        self.assertEqual(plk.itunes_state().get("sinks"), "0")

    def test_events_other_than_play_and_track_change_read_nothing_and_show_nothing(self):
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.assertTrue(self.wait_shown(), "playing did not show the track")
        self.assertEqual(plk.probe("gone", *OSD_WINDOW, "--visible", "--timeout", "5000")[0], 0)
        plk.itunes_ctl("log", "clear")
        # Watched throughout: the display must not come up at all.
        watch = plk.Process(plk.PROBE, "up-for", *OSD_WINDOW, "--timeout", "6000")
        try:
            for request in (["stop"], ["volume", "30"], ["edit", "7", "comment", "changed elsewhere"],
                            ["modal", "300"]):
                self.assertEqual(plk.itunes_ctl(*request)[0], 0, request)
            expected = ["event 3 ", "event 10 ", "event 1 ", "event 6 ", "event 7 "]
            self.assertTrue(plk.wait_until(lambda: len(plk.itunes_log()) >= len(expected), timeout=5))
            self.assertEqual(watch.wait(15), 1, f"the display came up: {watch.output()}")
        finally:
            watch.kill()
        log = plk.itunes_log()
        self.assertEqual([line[:len(e)] for line, e in zip(log, expected)], expected, log)
        self.assertTrue(all(line.endswith("sinks=1") for line in log), log)
        self.assertEqual(len(log), len(expected), f"the agent called iTunes on these events: {log}")

    def test_a_file_damaged_before_a_reload_puts_everything_back_before_its_box(self):
        self.assertTrue(self.wait_state("window.title", FIRST[0]), plk.itunes_state().get("window.title"))
        self.assertEqual(plk.art_files(), [FIRST[1]])
        plk.write_config_text('<?xml version="1.0"?>\n<plk>\n\t<settings>\n</plk>\n')
        plk.probe("post", *AGENT_WINDOW, str(plk.WM_RELOADSETTINGS))
        rc, text = plk.probe("msgbox-text", "--title", "XML Parsing error", "--timeout", "10000")
        self.assertEqual(rc, 0, "no XML Parsing error box")
        self.assertTrue(text[0].startswith("XML Parsing error inside file '"), text)
        # While the box is up, iTunes is already back to itself and nothing is left behind.
        state = plk.itunes_state()
        self.assertEqual(state.get("window.title"), "iTunes")
        self.assertEqual(state.get("sinks"), "0", "the event subscription was left in the player")
        self.assertEqual(plk.art_files(), [], "the cover file was left in the temporary folder")
        self.assertFalse(plk.probe("hotkey-held", "8", "0x50")[0] == 0, "the hotkeys are still held")
        plk.probe("msgbox-press", "--title", "XML Parsing error", "--button", "IDOK")
        self.assertEqual(self.agent.wait(10), 255)


def screen_region(x, y, w, h):
    """The screen's pixels in a rectangle, as rows of (r, g, b), as the compositor shows them."""
    with tempfile.TemporaryDirectory() as tmp:
        shot = Path(tmp) / "screen.png"
        subprocess.run(["import", "-window", "root", str(shot)], check=True, capture_output=True)
        return image_pixels(shot, f"{w}x{h}+{x}+{y}")


def image_pixels(path, crop=None):
    args = ["convert", str(path)] + (["-crop", crop, "+repage"] if crop else []) + ["-depth", "8", "ppm:-"]
    data = subprocess.run(args, check=True, capture_output=True).stdout
    fields = data.split(maxsplit=4)  # P6 width height maxval pixels
    w, h = int(fields[1]), int(fields[2])
    pixels = fields[4] if len(fields[4]) == w * h * 3 else data[-w * h * 3:]
    return [[tuple(pixels[(r * w + c) * 3:(r * w + c) * 3 + 3]) for c in range(w)] for r in range(h)]


def mean_colour(rows):
    n = sum(len(r) for r in rows)
    return tuple(sum(p[i] for r in rows for p in r) / n for i in range(3))


class TrackContentTest(plk.ConnectedCase):
    """What a track display holds, read from the screen: the template's lines (a blank one kept)
    beside the track's cover."""

    PANEL = (0x40, 0x80, 0xC0)  # OSDBkColorRef 0x00C08040
    settings = {**SETTINGS, "OSDAlwaysUp": 1, "OSDAlpha": 0, "OSDBkColorRef": 0x00C08040,
                "OSDUseBorder": 0, "OSDFormat": "%track%\r\n\r\n%artist%"}
    end_by = "exit"

    def test_template_lines_and_cover_are_on_the_screen(self):
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.assertEqual(plk.probe("wait", *OSD_WINDOW, "--visible", "--timeout", "5000")[0], 0)
        rc, lines = plk.probe("rect", *OSD_WINDOW)
        left, top, right, bottom = map(int, lines[0].split())
        covers = list(plk.temp_dir().glob("plk_art.*"))
        self.assertEqual(len(covers), 1)
        cover = image_pixels(covers[0])
        region = screen_region(left, top, right - left, bottom - top)

        # The cover: a square higher than the text (mode 1 scales it down to no less than the text's
        # height), at 20, 20, left of the text; the window is 40 higher than it.
        side = bottom - top - 40
        shown = [row[22:18 + side] for row in region[22:18 + side]]
        n = len(cover)
        inner = [row[2 * n // side:(side - 2) * n // side] for row in cover[2 * n // side:(side - 2) * n // side]]
        for got, want in zip(mean_colour(shown), mean_colour(inner)):
            self.assertAlmostEqual(got, want, delta=12, msg="the cover is not where the art goes")

        # The text: ink rows in two bands (track, artist) with a blank line's gap between them.
        text_left = 20 + side + 10
        ink = [any(abs(p[0] - self.PANEL[0]) + abs(p[1] - self.PANEL[1]) + abs(p[2] - self.PANEL[2]) > 60
                   for p in row[text_left:-20]) for row in region[20:-20]]
        bands, gap, gaps = 0, 0, []
        for i, inked in enumerate(ink):
            if inked and (i == 0 or not ink[i - 1]):
                bands += 1
                if bands > 1:
                    gaps.append(gap)
            gap = 0 if inked else gap + 1
        self.assertEqual(bands, 2, "the template's two text lines")
        height = (bottom - top - 40)
        self.assertGreater(gaps[0], height / 5, "the blank line between them lost its height")


if __name__ == "__main__":
    unittest.main()
