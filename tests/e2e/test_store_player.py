"""iTunes as the Store installs it: a packaged app with no App Paths entry, reached through its
automation class, whose newly created files under AppData go to its private folder. The agent
starts it by the class's registered program, and its cover (the agent makes the file first, so the
player writes it in place) is on the display."""
import shutil
import unittest

import events
import plk
from names import OSD_WINDOW
from test_player import SETTINGS, image_pixels, mean_colour, screen_region
from test_shell import APP_PATHS, QUIET, ShellCase

PANEL = (0x40, 0x80, 0xC0)  # OSDBkColorRef 0x00C08040


def private_root():
    """The packaged player's private folder, as a path on this machine."""
    root = plk.itunes_state().get("packaged.root", "")
    assert root.lower().startswith("c:\\"), root
    return plk.PREFIX / "drive_c" / root[3:].replace("\\", "/")


class PackagedCoverTest(plk.AgentCase):
    # A cover of a fixed 100 pixels at the panel's top left, on a panel of one colour.
    settings = {**SETTINGS, "OSDAlwaysUp": 1, "OSDAlpha": 0, "OSDBkColorRef": 0x00C08040, "OSDUseBorder": 0,
                "OSDShowArt": 1, "OSDArtMode": 2, "OSDArtConstSize": 100, "OSDFormat": "%track%"}
    end_by = "exit"

    def setUp(self):
        super().setUp()
        for stale in plk.temp_dir().glob("plk_art.*"):
            stale.unlink()
        self.start_player()
        self.assertEqual(plk.itunes_ctl("packaged", "on")[0], 0)
        self.assertEqual(plk.itunes_state().get("packaged"), "1")
        self.private = private_root()
        shutil.rmtree(self.private, ignore_errors=True)
        self.addCleanup(shutil.rmtree, self.private, True)

    def test_the_cover_of_a_packaged_player_is_written_in_place_and_shown(self):
        self.start_agent(connected=True)
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.assertEqual(plk.probe("wait", *OSD_WINDOW, "--visible", "--timeout", "5000")[0], 0)
        covers = list(plk.temp_dir().glob("plk_art.*"))
        self.assertEqual(len(covers), 1, "no cover file where the agent reads it")
        self.assertGreater(covers[0].stat().st_size, 0, "the player did not write into the cover file")
        self.assertEqual(sorted(p.name for p in self.private.rglob("plk_art.*")), [],
                         "the player's cover went to its private folder")

        rc, lines = plk.probe("rect", *OSD_WINDOW)
        self.assertEqual(rc, 0)
        left, top, right, bottom = map(int, lines[0].split())
        region = screen_region(left, top, right - left, bottom - top)
        # The middle of the 100-pixel cover at 20, 20 against the middle of the file's picture.
        shown = [row[35:105] for row in region[35:105]]
        cover = image_pixels(covers[0])
        n = len(cover)
        inner = [row[15 * n // 100:85 * n // 100] for row in cover[15 * n // 100:85 * n // 100]]
        got, want = mean_colour(shown), mean_colour(inner)
        self.assertGreater(sum(abs(g - p) for g, p in zip(got, PANEL)), 30, "the art panel shows no cover")
        for g, w in zip(got, want):
            self.assertAlmostEqual(g, w, delta=16, msg=f"the display does not show the cover: {got} for {want}")


class FoundByClassTest(ShellCase):
    settings = QUIET

    def test_a_player_registered_only_as_an_automation_class_is_started_by_its_program(self):
        # A copy in a folder with blanks, registered by itself (its class's local server and App
        # Paths), then its App Paths entry removed: the class's registration is all that names it.
        folder = plk.PREFIX / "drive_c" / "Program Files" / "Store Player Test"
        folder.mkdir(parents=True, exist_ok=True)
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        shutil.copy(plk.ITUNES, folder / "iTunes.exe")
        windows_exe = r"C:\Program Files\Store Player Test\iTunes.exe"
        self.addCleanup(plk.wine, plk.ITUNES, "/regserver")
        rc, out = plk.wine(folder / "iTunes.exe", "/regserver")
        self.assertEqual(rc, 0, out)
        rc, out = plk.wine("reg", "delete", APP_PATHS, "/f")
        self.assertEqual(rc, 0, out)
        self.assertNotEqual(plk.wine("reg", "query", APP_PATHS)[0], 0, "the App Paths entry is still there")

        self.start_agent({"StartiTunesAtStart": 1})
        # Started as a program, with its window: not by COM (which adds -Embedding). COM's own
        # start may win the race and the program then gives way: watch every start.
        connected, seen = self.player_starts_until_connected()
        self.assertTrue(connected, "the agent did not connect to the player")
        self.assertIn((windows_exe,), seen, f"iTunes was not started by its class's program: {seen}")
        found = self.log.named(events.PLAYER_FOUND_BY_CLASS)
        self.assertEqual(len(found), 1, self.log.texts("connect"))


if __name__ == "__main__":
    unittest.main()
