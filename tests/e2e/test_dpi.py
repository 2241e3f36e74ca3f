"""The displays at 150 %: with the session's DPI at 144 (LogPixels, read by programs started after
a wineserver restart), the output display's panel, border, margins and album art measure 1.5
times what they measure at 96 DPI on the screen's pixels, and so does the input prompt's panel.
The cover measures so in each of the three art modes. The pictures of both runs are kept in
build/screenshots/ (osd-96dpi.png, osd-144dpi.png and the prompt's)."""
import os
import subprocess
import unittest
from pathlib import Path

import events
import plk
from names import AGENT_WINDOW, CMD, OSD_WINDOW, PROMPT_WINDOW, WM_RELOADSETTINGS
from test_player import screen_region

SCREENSHOTS = Path(os.environ.get("PLK_BUILD", plk.ROOT / "build")) / "screenshots"
SLEEP_TIMER = CMD.SleepTimer  # it asks in the prompt

PANEL = (0xFF, 0x00, 0xFF)   # OSDBkColorRef 0x00FF00FF
BORDER = (0x00, 0xFF, 0x00)  # OSDBorderColor 0x0000FF00
SETTINGS = {
    "ShowSplash": 0, "AULevel": 0, "StartiTunesAtStart": 0, "QuitiTunesOnExit": 0,
    "OSDFadeEffects": 0, "OSDAlwaysUp": 1, "OSDAlpha": 0, "OSDFontPoint": 10, "OSDFontFace": "Liberation Sans",
    "OSDBkColorRef": 0x00FF00FF, "OSDBorderColor": 0x0000FF00, "OSDUseBorder": 1, "OSDBorderSize": 4,
    # A cover of a fixed 100 pixels, higher than the two lines of text.
    "OSDShowArt": 1, "OSDArtMode": 2, "OSDArtConstSize": 100, "OSDFormat": "%track%\r\n%artist%",
}


def set_dpi(dpi):
    for key in (r"HKCU\Control Panel\Desktop", r"HKCC\Software\Fonts"):
        rc, out = plk.wine("reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")
        assert rc == 0, out
    plk.reset_wine()


def near(colour, target, tolerance=60):
    return sum(abs(a - b) for a, b in zip(colour, target)) <= tolerance


def run_of(pixels, start, accept):
    """How many pixels from `start` on the predicate accepts, one after another."""
    n = 0
    while start + n < len(pixels) and accept(pixels[start + n]):
        n += 1
    return n


def osd_measures(region):
    """The display's measures on the screen: where its border starts, how thick it is, and where
    the cover starts and how big it is (the cover is neither panel nor border)."""
    middle = region[len(region) // 2]
    column = [row[len(region[0]) // 2] for row in region]
    border_left = run_of(middle, 0, lambda p: not near(p, BORDER))
    border_top = run_of(column, 0, lambda p: not near(p, BORDER))
    border = run_of(middle, border_left, lambda p: near(p, BORDER, 200))
    inside = border_left + border
    art_left = inside + run_of(middle, inside, lambda p: near(p, PANEL))
    # The cover's middle row and column.
    art_width = run_of(middle, art_left, lambda p: not near(p, PANEL))
    art_column = [row[art_left + art_width // 2] for row in region]
    art_top = border_top + border + run_of(art_column, border_top + border, lambda p: near(p, PANEL))
    art_height = run_of(art_column, art_top, lambda p: not near(p, PANEL))
    return {"border start": border_left, "border top": border_top, "border": border, "art left": art_left,
            "art top": art_top, "art width": art_width, "art height": art_height}


def prompt_measures(region):
    """The prompt's frame start from the window's edge and the title frame's height."""
    middle = region[len(region) // 2]
    column = [row[len(region[0]) // 2] for row in region]
    left = run_of(middle, 0, lambda p: not near(p, BORDER))
    top = run_of(column, 0, lambda p: not near(p, BORDER))
    frame = top + run_of(column, top, lambda p: near(p, BORDER, 200))
    title_frame = run_of(column, frame, lambda p: not near(p, BORDER))
    return {"frame left": left, "frame top": top, "title frame": title_frame}


class DpiTest(unittest.TestCase):
    @classmethod
    def tearDownClass(cls):
        set_dpi(96)

    def shoot(self, dpi):
        """The display of a playing track and the sleep timer's prompt at `dpi`: their sizes and
        measures, with screenshots kept."""
        set_dpi(dpi)
        itunes = plk.start_itunes()
        agent = None
        try:
            plk.write_config(settings=SETTINGS)
            agent = plk.Process(plk.AGENT)
            self.assertEqual(plk.probe("wait", *AGENT_WINDOW, "--timeout", "10000")[0], 0)
            self.assertTrue(plk.wait_until(lambda: plk.itunes_state().get("sinks") == "1", timeout=15))
            self.assertEqual(plk.itunes_ctl("play")[0], 0)
            self.assertEqual(plk.probe("wait", *OSD_WINDOW, "--visible", "--timeout", "5000")[0], 0)
            self.assertTrue(plk.wait_until(lambda: list(plk.temp_dir().glob("plk_art.*")), timeout=5))
            left, top, right, bottom = map(int, plk.probe("rect", *OSD_WINDOW)[1][0].split())
            osd = screen_region(left, top, right - left, bottom - top)
            self.save(f"osd-{dpi}dpi.png", left, top, right - left, bottom - top)
            measures = {"width": right - left, "height": bottom - top, **osd_measures(osd)}
            # The cover in the other two art modes: between two percentages of its own size (the
            # default) and as high as the text, each shown again after a reload.
            for mode in (1, 3):
                cover = self.cover_in_art_mode(mode)
                measures.update({f"{name} (art mode {mode})": value for name, value in cover.items()})

            plk.probe("post", *AGENT_WINDOW, "WM_HOTKEY", str(SLEEP_TIMER))
            rc, _ = plk.probe("wait", *PROMPT_WINDOW, "--visible", "--timeout", "5000")
            self.assertEqual(rc, 0, "the sleep timer's prompt did not show")
            left, top, right, bottom = map(int, plk.probe("rect", *PROMPT_WINDOW)[1][0].split())
            # The window is visible a moment before the screen shows it: read until the frame is
            # there and two reads agree.
            seen = []

            def drawn():
                now = prompt_measures(screen_region(left, top, right - left, bottom - top))
                seen.append(now)
                return now["frame left"] < (right - left) // 4 and now["title frame"] > 0 and seen[-2:-1] == [now]
            self.assertTrue(plk.wait_until(drawn, timeout=5), f"the prompt never showed its frame: {seen[-3:]}")
            self.save(f"prompt-{dpi}dpi.png", left, top, right - left, bottom - top)
            measures.update({"prompt width": right - left, **seen[-1]})
            plk.probe("post", *PROMPT_WINDOW, "WM_KEYDOWN", "0x1B")
            self.assertEqual(plk.probe("gone", *PROMPT_WINDOW, "--visible", "--timeout", "5000")[0], 0)
            return measures
        finally:
            if agent is not None and agent.running():
                plk.probe("post", *AGENT_WINDOW, "WM_CLOSE")
                try:
                    agent.wait(10)
                except subprocess.TimeoutExpired:
                    agent.kill()
            plk.stop_itunes(itunes)

    def cover_in_art_mode(self, mode):
        """The cover's size once the agent has reloaded with OSDArtMode `mode` and shown the track
        again (Show Current), read when two looks at the screen agree."""
        log = plk.AgentLog()
        plk.write_config(settings={**SETTINGS, "OSDArtMode": mode})
        plk.probe("post", *AGENT_WINDOW, str(WM_RELOADSETTINGS))
        self.assertTrue(log.wait_named(events.RELOAD_DONE), f"no reload for art mode {mode}")
        log.mark()
        plk.probe("post", *AGENT_WINDOW, "WM_HOTKEY", str(CMD.ShowCurrent))
        self.assertTrue(plk.wait_until(lambda: log.shown(), timeout=5), "Show Current showed nothing")
        seen = []

        def settled():
            left, top, right, bottom = map(int, plk.probe("rect", *OSD_WINDOW)[1][0].split())
            try:
                found = osd_measures(screen_region(left, top, right - left, bottom - top))
            except IndexError:  # read while the window took its new size: not the picture yet
                return False
            seen.append({"art width": found["art width"], "art height": found["art height"]})
            return len(seen) > 1 and seen[-1] == seen[-2] and seen[-1]["art width"] > 0
        self.assertTrue(plk.wait_until(settled, timeout=5), f"art mode {mode}: the cover never settled: {seen[-3:]}")
        return seen[-1]

    def save(self, name, x, y, w, h):
        SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        shot = SCREENSHOTS / "screen.png"
        subprocess.run(["import", "-window", "root", str(shot)], check=True, capture_output=True)
        subprocess.run(["convert", str(shot), "-crop", f"{w}x{h}+{x}+{y}", "+repage", str(SCREENSHOTS / name)],
                       check=True, capture_output=True)
        shot.unlink()

    def test_display_and_prompt_measure_one_and_a_half_times_at_144_dpi(self):
        at96 = self.shoot(96)
        # At 96 DPI the display is as it always was: the panel 15 inside the window with the
        # 4-pixel border centred on its edge, the cover of 100 at 20, 20.
        self.assertEqual(at96["border start"], 13)
        self.assertEqual(at96["border"], 4)
        self.assertEqual((at96["art left"], at96["art top"]), (20, 20))
        self.assertEqual((at96["art width"], at96["art height"]), (100, 100))
        self.assertEqual(at96["frame left"], 15)

        at144 = self.shoot(144)
        for name, at96_value in at96.items():
            with self.subTest(measure=name):
                # Whole pixels of antialiased edges; the text's own width is up to its hinting.
                slack = 0.03 * at96_value if name in ("width", "prompt width") else 1
                if name == "title frame":
                    slack = 2  # the title's own height, cut to whole pixels
                self.assertAlmostEqual(at144[name], at96_value * 1.5, delta=slack,
                                       msg=f"{at96_value} at 96 DPI, {at144[name]} at 144")


if __name__ == "__main__":
    unittest.main()
