"""Covers as stores sell them: JPEGs of 5000x5000 and 8000x8000 pixels are decoded scaled and
shown (the display has its art panel) with the agent's private memory within its bound, while a
file that states such a size but holds no picture is left out, and logged."""
import os
import re
import subprocess
import unittest
from pathlib import Path

import events
import plk
from names import AGENT_WINDOW, OSD_WINDOW


# The track's name alone (T1 to T4, as wide as each other), and art as high as the text: with art
# the display is wider by the text's height and the gap.
SETTINGS = {"ShowSplash": 0, "AULevel": 0, "StartiTunesAtStart": 0, "QuitiTunesOnExit": 0, "OSDFadeEffects": 0,
            "OSDAlwaysUp": 1, "OSDShowArt": 1, "OSDArtMode": 3, "OSDFormat": "%track%", "iTunesTitle": "%track%"}

# The most the agent's process may have held (its peak resident size, Wine's own share included).
# Wine's JPEG codec cannot scale while decoding: it holds the whole frame twice (its Unix side and
# the copy it hands over, 3 bytes a pixel each), so 8000 x 8000 costs 2 x 183 MB besides the
# 2048 x 2048 copy (16 MB) and the agent's own 36 MB; at the largest cover decoded, 8192 x 8192,
# that makes 2 x 192 + 16 + 36 = 436 MB. (Windows' codec decodes an eighth of each side.)
PEAK_BOUND_MB = 440
# What stays once the cover is shown: the 2048 x 2048 copy at most.
PRIVATE_BOUND_MB = 80


def jpeg(path, size):
    subprocess.run(["convert", "-size", f"{size}x{size}", "gradient:#3060c0-#c08030", "-quality", "80", str(path)],
                   check=True)


def broken_jpeg(width, height):
    """A JPEG start and a frame header stating the size, then the end: no picture data at all."""
    sof = (b"\xff\xc0\x00\x11\x08" + height.to_bytes(2, "big") + width.to_bytes(2, "big")
           + b"\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01")
    return b"\xff\xd8" + sof + b"\xff\xd9" + b"\0" * 4096


class LargeCoverTest(plk.AgentCase):
    settings = SETTINGS
    end_timeout = 15

    @classmethod
    def setUpClass(cls):
        folder = plk.class_folder(cls)
        jpeg(folder / "c5000.jpg", 5000)
        jpeg(folder / "c8000.jpg", 8000)
        (folder / "broken.jpg").write_bytes(broken_jpeg(8000, 8000))
        covers = ["c5000.jpg", "c8000.jpg", "broken.jpg"]
        tracks = "\n".join(plk.cover_track(f"T{i}", f"A{i}", folder / cover, 1) for i, cover in enumerate(covers, 1))
        # Playing a fourth, without a cover: each track chosen in turn is a change of track.
        (folder / "library.xml").write_text(
            f'<library seed="1">\n{tracks}\n  <track Name="T4" Artist="Ann" Album="A4" Duration="200"/>\n'
            '  <player state="playing" playlist="Library" track="4"/>\n</library>\n')
        cls.library = folder / "library.xml"

    def setUp(self):
        super().setUp()
        self.start_player(self.library)
        self.start_agent(connected=True)

    def usage(self):
        """The agent's private bytes as Windows counts them, and the peak of its whole process as
        Linux counts it: Wine's codecs decode in its Unix libraries, whose memory Windows' count
        does not see."""
        rc, lines = plk.probe("info", *AGENT_WINDOW)
        pid = next(line.split("=", 1)[1] for line in lines if line.startswith("pid="))
        rc, lines = plk.probe("usage", "--pid", pid)
        private = int(dict(line.split("=", 1) for line in lines)["private"]) / 2**20
        # This session's agent, not another one on the machine.
        prefix = ("WINEPREFIX=" + os.environ["WINEPREFIX"]).encode()
        peaks = []
        for proc in Path("/proc").iterdir():
            try:
                if (proc.name.isdigit() and b"PlektraAgent.exe" in (proc / "cmdline").read_bytes()
                        and prefix in (proc / "environ").read_bytes().split(b"\0")):
                    status = (proc / "status").read_text()
                    peaks.append(int(status.split("VmHWM:")[1].split()[0]) / 1024)
            except (OSError, IndexError):
                pass
        self.assertEqual(len(peaks), 1, "the agent's process was not found once")
        return private, peaks[0]

    def width(self):
        rc, lines = plk.probe("info", *OSD_WINDOW)
        info = dict(line.split("=", 1) for line in lines if "=" in line)
        left, _, right, _ = map(int, info["rect"].split())
        return right - left

    def show(self, index):
        mark = len(self.log.shown())
        self.assertEqual(plk.itunes_ctl("select", "Library", str(index))[0], 0)
        self.assertTrue(plk.wait_until(lambda: f"T{index}" in self.log.shown()[mark:], timeout=20),
                        self.log.shown()[mark:])
        # The picture goes up right after the text is logged; the title follows it.
        self.assertTrue(self.wait_state("window.title", f"T{index}"), plk.itunes_state().get("window.title"))
        self.assertEqual(plk.probe("wait", *OSD_WINDOW, "--visible", "--timeout", "5000")[0], 0)
        return self.width()

    def test_large_jpegs_show_scaled_and_a_broken_one_is_left_out(self):
        without_art = self.show(3)
        print(f"\n    without a cover: private {self.usage()[0]:.0f} MB, process peak {self.usage()[1]:.0f} MB", end="")
        self.assertTrue(any("8000 x 8000 pixels" in e["detail"] for e in self.log.named(events.ART_UNDECODABLE)),
                        self.log.shown())
        for index, side in ((1, 5000), (2, 8000)):
            with self.subTest(cover=side):
                width = self.show(index)
                private, peak = self.usage()
                print(f"\n    {side}x{side} JPEG: display {width} wide (text only {without_art}), "
                      f"private {private:.0f} MB, process peak {peak:.0f} MB")
                decoded = [re.search(r"\((\d+) x (\d+) pixels\) decoded at (\d+) x (\d+)", d).groups()
                           for d in self.log.details(events.COVER_DECODED_SMALLER)]
                self.assertIn((str(side), str(side), "2048", "2048"), decoded, self.log.entries("osd"))
                self.assertGreater(width, without_art + 20, "the display has no art panel")
                self.assertLess(private, PRIVATE_BOUND_MB)
                self.assertLess(peak, PEAK_BOUND_MB)
        self.assertTrue(self.agent.running())


if __name__ == "__main__":
    unittest.main()
