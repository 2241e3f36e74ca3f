"""The iTunes stand-in as a separate program: the library it plays, a crash and the COM reset
that follows it, and its registration."""
import tempfile
import unittest
from pathlib import Path

import plk

FIXTURE = """<library>
  <track Name="Solo" Artist="Ann" Album="Alpha" Duration="100"/>
  <player state="paused" playlist="Library" track="1" position="7" volume="33"/>
</library>
"""

APP_PATHS = r"HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\iTunes.exe"


class StandinProgramTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.proc = None

    def tearDown(self):
        if self.proc is not None:
            plk.stop_itunes(self.proc)
        self.tmp.cleanup()

    def fixture(self, text):
        path = Path(self.tmp.name) / "library.xml"
        path.write_text(text)
        return path

    def test_plays_the_fixture_named_by_the_environment(self):
        self.proc = plk.start_itunes(self.fixture(FIXTURE))
        state = plk.itunes_state()
        self.assertEqual(state["player"], "paused")
        self.assertEqual(state["track.name"], "Solo")
        self.assertEqual(state["position"], "7")
        self.assertEqual(state["volume"], "33")
        self.assertNotIn("library.problem", state)

    def test_a_broken_fixture_shows_in_the_state_with_an_empty_library(self):
        self.proc = plk.start_itunes(self.fixture("<library><track></library>"))
        state = plk.itunes_state()
        self.assertIn("library.problem", state)
        self.assertNotIn("track.name", state)
        # The demo library can still be loaded by hand.
        self.assertEqual(plk.itunes_ctl("load")[0], 0)
        self.assertEqual(plk.itunes_state()["track.name"], "Harbour Lights")

    def test_demo_library_without_a_fixture(self):
        self.proc = plk.start_itunes()
        state = plk.itunes_state()
        self.assertEqual(state["playlist"], "Library")
        self.assertEqual(state["track.artist"], "Marta Vell")
        rc, order = plk.itunes_ctl("order", "Party Shuffle")
        self.assertEqual(rc, 0)
        self.assertEqual(len(order.strip().split("\n")), 10)

    def test_crash_ends_at_once_and_a_reset_clears_com(self):
        self.proc = plk.start_itunes(self.fixture(FIXTURE))
        self.assertEqual(plk.itunes_ctl("crash")[0], 0)
        self.assertEqual(self.proc.wait(timeout=10), 3)
        self.assertEqual(plk.itunes_ctl("state")[0], 2)
        # COM remembers the dead server until the wineserver restarts.
        plk.reset_wine()
        self.proc = plk.start_itunes(self.fixture(FIXTURE))
        self.assertEqual(plk.itunes_state()["track.name"], "Solo")

    def test_quit_ends_the_program_normally(self):
        self.proc = plk.start_itunes()
        plk.stop_itunes(self.proc)
        self.assertEqual(self.proc.wait(timeout=10), 0)
        self.proc = None

    def test_unregserver_and_regserver(self):
        self.addCleanup(plk.wine, plk.ITUNES, "/regserver")  # later tests need the player registered
        rc, out = plk.wine(plk.ITUNES, "/unregserver")
        self.assertEqual(rc, 0, out)
        self.assertNotEqual(plk.wine("reg", "query", APP_PATHS)[0], 0)
        rc, out = plk.wine(plk.ITUNES, "/regserver")
        self.assertEqual(rc, 0, out)
        rc, out = plk.wine("reg", "query", APP_PATHS)
        self.assertEqual(rc, 0)
        self.assertIn("iTunes.exe", out)
        rc, out = plk.wine("reg", "query", r"HKLM\Software\Classes\CLSID\{DC0C2640-1415-4644-875C-6F4D769839BA}\LocalServer32")
        self.assertEqual(rc, 0)
        self.assertIn("iTunes.exe", out)


if __name__ == "__main__":
    unittest.main()
