"""The on-screen display as the user sees it: the agent's splash on the layered output window at its
place on the work area, hidden after the display time and the fade, pinned by OSDAlwaysUp, absent
with VisualFeedback off, and blended over the desktop at the configured transparency."""
import re
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

import events
import plk

from names import AGENT_WINDOW, OSD_WINDOW

# The agent alone: no iTunes is started or looked for.
NO_ITUNES = {"StartiTunesAtStart": 0}

WS_EX_TOPMOST, WS_EX_TRANSPARENT, WS_EX_TOOLWINDOW, WS_EX_LAYERED = 0x8, 0x20, 0x80, 0x80000


def screen_size():
    """The X screen's size; without a taskbar it is also Wine's work area."""
    out = subprocess.run(["xdpyinfo"], capture_output=True, text=True, check=True).stdout
    w, h = re.search(r"dimensions:\s+(\d+)x(\d+) pixels", out).groups()
    return int(w), int(h)


def screen_pixel(x, y):
    """The (r, g, b) on the screen at x, y, as the compositor shows it."""
    with tempfile.TemporaryDirectory() as tmp:
        shot = Path(tmp) / "screen.png"
        subprocess.run(["import", "-window", "root", str(shot)], check=True, capture_output=True)
        out = subprocess.run(["convert", str(shot), "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
                             capture_output=True, text=True, check=True).stdout
    return tuple(int(v) for v in re.search(r"\((\d+),(\d+),(\d+)", out).groups())


def yellow_cover(box):
    """How much of the screen's box shows yellow, in pixels: each pixel counts by how much more
    red and green it has than blue, so that a smoothed letter edge over black, green or blue counts
    for about the part the letter covers, and grey or white counts nothing."""
    x, y, w, h = box
    with tempfile.TemporaryDirectory() as tmp:
        shot = Path(tmp) / "screen.png"
        subprocess.run(["import", "-window", "root", str(shot)], check=True, capture_output=True)
        data = subprocess.run(["convert", str(shot), "-crop", f"{w}x{h}+{x}+{y}", "-depth", "8", "rgb:-"],
                              capture_output=True, check=True).stdout
    covered = 0
    for i in range(0, len(data) - 2, 3):
        covered += max(0, min(data[i], data[i + 1]) - data[i + 2])
    return covered / 255


def expected_position(width, height, horiz, vert, area):
    """Where the display goes: OSDHoriz places its centre, OSDVert its top, clamped into the area."""
    right, bottom = area
    x = int(right * horiz / 100 - width // 2)
    x = max(min(x, right - width), 0)
    y = int(bottom * vert / 100)
    y = max(min(y, bottom - height), 0)
    return x, y


class OsdTest(plk.AgentCase):
    settings = NO_ITUNES

    def start_agent(self, pretty="0.39", **settings):
        super().start_agent(settings, pretty=pretty)
        rc, _ = plk.probe("wait", *OSD_WINDOW, "--timeout", "10000")
        self.assertEqual(rc, 0, "the output display's window was not created")

    def stop_agent(self):
        plk.probe("post", *AGENT_WINDOW, "WM_CLOSE")
        self.assertEqual(self.agent.wait(10), 0)

    def info(self):
        rc, lines = plk.probe("info", *OSD_WINDOW)
        self.assertEqual(rc, 0)
        info = dict(line.split("=", 1) for line in lines if "=" in line)
        left, top, right, bottom = map(int, info["rect"].split())
        info["box"] = (left, top, right - left, bottom - top)
        return info

    def visible(self):
        return plk.probe("visible", *OSD_WINDOW)[1] == ["1"]

    def wait_shown(self, timeout=10):
        rc, _ = plk.probe("wait", *OSD_WINDOW, "--visible", "--timeout", str(int(timeout * 1000)))
        self.assertEqual(rc, 0, "the display did not show")
        return time.monotonic()

    def test_splash_sits_on_the_work_area_by_the_position_settings(self):
        area = screen_size()
        for horiz, vert in [(50, 90), (0, 0), (100, 100), (30, 40)]:
            with self.subTest(horiz=horiz, vert=vert):
                self.start_agent(OSDHoriz=horiz, OSDVert=vert)
                self.wait_shown()
                info = self.info()
                x, y, w, h = info["box"]
                self.assertTrue(40 < h < 90 and 100 < w < 500, info["box"])  # one line of text and margins
                self.assertEqual((x, y), expected_position(w, h, horiz, vert, area))
                exstyle = int(info["exstyle"], 16)
                for flag in (WS_EX_LAYERED, WS_EX_TOOLWINDOW, WS_EX_TRANSPARENT, WS_EX_TOPMOST):
                    self.assertTrue(exstyle & flag, hex(exstyle))
                self.stop_agent()

    def test_splash_carries_the_display_version_and_can_be_switched_off(self):
        widths = {}
        for pretty in ["0.39", "0.39 beta 12"]:
            self.start_agent(pretty=pretty)
            self.wait_shown()
            widths[pretty] = self.info()["box"][2]
            self.stop_agent()
        self.assertGreater(widths["0.39 beta 12"], widths["0.39"])

        self.start_agent(ShowSplash=0)
        # Start-up is done once the splash has been put on the display (a synchronous hand-over).
        self.assertTrue(self.log.wait_named(events.AGENT_RUNNING), self.log.entries())
        self.assertEqual(self.log.shown(), [], "a splash was shown although ShowSplash is off")
        self.assertFalse(self.visible(), "a splash was shown although ShowSplash is off")

    def test_display_hides_after_its_time_and_fade(self):
        self.start_agent(InfoShowTime=1000)
        shown = self.wait_shown()
        time.sleep(0.5)
        self.assertTrue(self.visible(), "hidden before its display time was up")
        self.assertTrue(plk.wait_until(lambda: not self.visible(), timeout=6), "the display never hid")
        # A second for the display time, then a fade of about a quarter of a second; `shown` was
        # read up to a probe's run (about 0.15 s) after the window appeared.
        self.assertGreater(time.monotonic() - shown, 0.8)
        self.assertEqual(plk.probe("find", *OSD_WINDOW)[0], 0, "the window went away instead of hiding")

    def test_always_up_keeps_the_display(self):
        self.start_agent(OSDAlwaysUp=1, InfoShowTime=300)
        self.wait_shown()
        time.sleep(2.5)
        self.assertTrue(self.visible(), "OSDAlwaysUp did not keep the display up")

    def test_visual_feedback_off_shows_nothing(self):
        self.start_agent(VisualFeedback=0)
        self.assertTrue(self.log.wait_named(events.AGENT_RUNNING), self.log.entries())
        self.assertEqual(self.log.shown(), [], "the splash was shown")
        info = self.info()
        self.assertEqual(info["visible"], "0")
        self.assertEqual(info["box"], (0, 0, 300, 30), "a picture was applied")

    def test_out_of_range_settings_still_show_and_hide_the_display(self):
        area = screen_size()
        cases = [
            # name, settings, milliseconds the display is up at least
            ("display time -1", {"InfoShowTime": -1}, 250),
            ("display time 0", {"InfoShowTime": 0}, 250),
            ("font -5 points", {"OSDFontPoint": -5, "InfoShowTime": 500}, 400),
            ("font 2000 points", {"OSDFontPoint": 2000, "InfoShowTime": 500}, 400),
            ("position -50, 900", {"OSDHoriz": -50, "OSDVert": 900, "InfoShowTime": 500}, 400),
            ("border 1000, transparency -300", {"OSDBorderSize": 1000, "OSDAlpha": -300, "InfoShowTime": 500}, 400),
        ]
        for name, settings, up in cases:
            with self.subTest(name):
                # Watched from before the start: the splash may be up for a moment only.
                watch = plk.Process(plk.PROBE, "up-for", *OSD_WINDOW, "--timeout", "15000")
                try:
                    self.start_agent(**settings)
                    self.assertEqual(watch.wait(20), 0, f"the display did not show and hide: {watch.output()}")
                    self.assertGreaterEqual(int(watch.output().split("up=")[1]), up, "hidden before it could be seen")
                    x, y, w, h = self.info()["box"]
                    self.assertNotEqual((x, y, w, h), (0, 0, 300, 30), "a blank window")
                    self.assertTrue(w > 40 and h > 40, (x, y, w, h))
                    if w <= area[0]:
                        self.assertTrue(0 <= x and x + w <= area[0] and 0 <= y and y + h <= area[1], (x, y, w, h))
                finally:
                    watch.kill()
                    self.stop_agent()

    def test_outline_mode_letters_keep_their_colour_at_every_size(self):
        # Yellow letters, a blue border and a green panel, opaque and pinned; each picture comes
        # from a settings test, which reloads config.xml and shows "Plektra / Settings Test".
        base = {**NO_ITUNES, "OSDAlwaysUp": 1, "OSDAlpha": 0, "OSDFadeEffects": 0, "OSDColorRef": 0x00FFFF,
                "OSDBorderColor": 0xFF0000, "OSDBkColorRef": 0x00FF00, "OSDBorderSize": 2,
                "OSDFontFace": "Liberation Sans", "OSDHoriz": 50, "OSDVert": 30}
        self.start_agent(**base)

        def cover_of(size, **mode):
            plk.write_config(settings={**base, "OSDFontPoint": size, **mode})
            rc, out = plk.probe("send", *AGENT_WINDOW, str(plk.WM_TESTSETTINGS), "--timeout", "10000")
            self.assertEqual(rc, 0, out or "the agent's window was not found")
            box = self.info()["box"]
            # The compositor shows the new picture a moment later: read until two reads agree.
            last = None
            for _ in range(20):
                now = yellow_cover(box)
                if now == last:
                    return now
                last = now
            return last

        for size in (8, 12, 16, 24, 36, 72):
            plain = cover_of(size, OSDOutlineMode=0)
            self.assertGreater(plain, 20)
            for border in (1, 0):
                with self.subTest(points=size, border=border):
                    outline = cover_of(size, OSDOutlineMode=1, OSDUseBorder=border)
                    self.assertGreater(outline, plain * 0.7, f"{outline:.0f} against plain {plain:.0f}")
                    self.assertLess(outline, plain * 1.3, f"{outline:.0f} against plain {plain:.0f}")

    def test_panel_is_blended_over_the_desktop_at_the_configured_transparency(self):
        # Pinned, so that no fade changes the opacity while the screen is read.
        settings = {"OSDAlwaysUp": 1, "OSDAlpha": 50, "OSDBkColorRef": 0x0000FF, "OSDHoriz": 50, "OSDVert": 50}
        plk.write_config(settings={**NO_ITUNES, **settings})
        width, height = screen_size()
        desktop = screen_pixel(width // 2, height // 2 + 30)
        self.start_agent(**settings)
        self.wait_shown()
        time.sleep(0.3)
        x, y, w, h = self.info()["box"]
        # Inside the panel, left of the text; and in the clear rim outside it.
        panel = screen_pixel(x + 17, y + h // 2)
        rim = screen_pixel(x + 5, y + h // 2)
        opacity = int((100 - 50) / 100 * 255) / 255
        red = (255, 0, 0)
        expected = tuple(round(c * opacity + d * (1 - opacity)) for c, d in zip(red, desktop))
        for got, want in zip(panel, expected):
            self.assertAlmostEqual(got, want, delta=3, msg=f"panel {panel}, expected {expected}")
        self.assertEqual(rim, screen_pixel(x - 5, y + h // 2), "the rim is not clear")


if __name__ == "__main__":
    unittest.main()
