"""The next track read ahead: whatever way the track changes (next, previous, a chosen one, shuffle
turned on, the last track of a playlist, another playlist, the next track edited while read
ahead) the display shows the track that plays, its title, its rating and its cover, as the
stand-in player has them; many changes read ahead leave no player object held."""
import time
import unittest

import events
import plk
from names import AGENT_WINDOW, IDM_EXIT

SETTINGS = {
    "ShowSplash": 0, "AULevel": 0, "StartiTunesAtStart": 0, "QuitiTunesOnExit": 0, "OSDFadeEffects": 0,
    "OSDAlwaysUp": 1, "OSDShowArt": 1, "OSDFormat": "%track%\n%artist%\n%rating%", "iTunesTitle": "%track%",
}
TRACKS = 6
MIX = "5 2 4"


def stars(rating):
    halves = -(-rating // 10)
    if halves <= 0:
        return "(none)"
    parts = ["*"] * (halves // 2) + (["\u00bd"] if halves % 2 else [])
    return " ".join(parts)


class NextTrackTest(plk.AgentCase):
    settings = SETTINGS
    end_by = "exit"

    @classmethod
    def setUpClass(cls):
        folder = plk.class_folder(cls)
        cls.covers = {}
        lines = []
        for i in range(1, TRACKS + 1):
            cover = folder / f"cover{i}.png"
            cover.write_bytes(plk.png(8 + i, 4 + i, (30 * i, 255 - 30 * i, 90)))
            cls.covers[i] = cover.read_bytes()
            lines.append(plk.cover_track(f"Song {i}", "A", cover, 2, f'Artist="Band {i}" Rating="{20 * (i % 5) + 10}"'))
        cls.library = folder / "library.xml"
        cls.library.write_text('<library seed="7">\n' + "\n".join(lines) + "\n"
                               f'  <playlist Name="Mix" tracks="{MIX}"/>\n'
                               '  <player state="stopped" playlist="Library" track="1"/>\n</library>\n')

    def setUp(self):
        super().setUp()
        for stale in plk.temp_dir().glob("plk_art.*"):
            stale.unlink()
        self.start_player(self.library)
        self.start_agent(connected=True)

    def ready(self):
        """Waits until the agent has read ahead the track after the one it shows."""
        self.assertTrue(self.log.wait_named(events.NEXT_TRACK_READ_AHEAD), self.log.texts("display"))

    def shown(self):
        """What the display shows last and the cover file's bytes, beside what the player plays."""
        state = plk.itunes_state()
        expected = (f"{state.get('track.name')}\n{state.get('track.artist')}\n"
                    f"{stars(int(state.get('track.rating', '0')))}", self.covers.get(int(state.get("track.id", "0"))))
        texts = self.log.shown()
        art = plk.temp_dir() / "plk_art.png"
        actual = (texts[-1] if texts else None, art.read_bytes() if art.exists() else None)
        return actual, expected

    def assert_shows_what_plays(self, what):
        def agree():
            actual, expected = self.shown()
            return actual == expected
        if not plk.wait_until(agree, timeout=10):
            actual, expected = self.shown()
            self.fail(f"{what}: the display shows {actual[0]!r} (cover {'as' if actual[1] == expected[1] else 'not as'}"
                      f" the player's), the player plays {expected[0]!r}")

    def change(self, what, *request, read_ahead=True):
        self.log.mark()
        self.assertEqual(plk.itunes_ctl(*request)[0], 0, request)
        self.assert_shows_what_plays(what)
        if read_ahead:
            self.assertTrue(self.log.wait_named(events.SHOWN_AS_READ_AHEAD, timeout=2),
                            f"{what}: not shown from the track read ahead")

    def test_every_way_of_changing_track_shows_the_track_that_plays(self):
        self.log.mark()
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.assert_shows_what_plays("play")
        self.ready()
        self.change("next", "next")
        self.ready()
        self.change("previous", "prev", read_ahead=False)
        self.ready()
        self.change("a chosen track", "select", "Library", "4", read_ahead=False)

        # Read ahead (track 5), then edited in the player: its new title and rating are shown.
        self.ready()
        self.assertEqual(plk.itunes_ctl("edit", "5", "name", "Renamed Five")[0], 0)
        self.assertEqual(plk.itunes_ctl("edit", "5", "rating", "100")[0], 0)
        self.change("the next track edited while read ahead", "next", read_ahead=False)

        # The last track: with the playlist repeated, the next is its first.
        self.assertEqual(plk.itunes_ctl("repeat", "all")[0], 0)
        self.change("the last track", "select", "Library", str(TRACKS), read_ahead=False)
        self.ready()
        self.change("past the last track", "next")

        # Shuffle turned on after the next track was read ahead: another track comes next.
        self.ready()
        self.assertEqual(plk.itunes_ctl("shuffle", "on")[0], 0)
        self.change("the next track once shuffled", "next", read_ahead=False)
        self.ready()
        self.change("the next track in the shuffled order", "next")

        # Another playlist chosen after the next track was read ahead.
        self.ready()
        self.change("another playlist", "select", "Mix", "1", read_ahead=False)
        self.ready()
        self.change("the next track of that playlist", "next")

    def test_1000_changes_read_ahead_leave_no_player_object_held_and_memory_flat(self):
        self.assertEqual(plk.itunes_ctl("repeat", "all")[0], 0)
        self.log.mark()
        self.assertEqual(plk.itunes_ctl("play")[0], 0)

        def changes(count):
            for _ in range(count):
                self.ready()
                self.log.mark()
                self.assertEqual(plk.itunes_ctl("next")[0], 0)
            self.ready()

        def usage():
            _, lines = plk.probe("info", *AGENT_WINDOW)
            pid = next(line.split("=", 1)[1] for line in lines if line.startswith("pid="))
            _, lines = plk.probe("usage", "--pid", pid)
            return {k: int(v) for k, v in (line.split("=", 1) for line in lines)}

        changes(20)  # warmed up: every kind of call and picture made once
        before, held = usage(), plk.itunes_state().get("held")
        changes(1000)
        after = usage()
        print(f"\n    agent before {before}, after 1,000 changes read ahead {after}")
        self.assertTrue(plk.wait_until(lambda: plk.itunes_state().get("held") == held, timeout=5),
                        plk.itunes_state().get("held.kinds"))
        self.assertLessEqual(after["private"], before["private"] + 2 * 1024 * 1024, (before, after))
        plk.probe("post", *AGENT_WINDOW, "WM_COMMAND", str(IDM_EXIT))
        self.assertEqual(self.agent.wait(40), 0)
        self.assertEqual(plk.itunes_state().get("held"), "0")
        self.assertEqual(sorted(p.name for p in plk.temp_dir().glob("plk_next.*")), [])


if __name__ == "__main__":
    unittest.main()
