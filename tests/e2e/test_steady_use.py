"""Many track changes in a row leave the agent's memory and handles as they were, and every player
object it obtained is given back."""
import time
import unittest

import plk
from fault_case import AGENT_WINDOW, SHOW_RATE, WM_HOTKEY, FaultCase

VOLUME_UP, VOLUME_DOWN = 9, 10


class SteadyUseTest(FaultCase):
    def usage(self):
        rc, lines = plk.probe("info", *AGENT_WINDOW)
        pid = next(line.split("=", 1)[1] for line in lines if line.startswith("pid="))
        rc, lines = plk.probe("usage", "--pid", pid)
        self.assertEqual(rc, 0)
        return {k: int(v) for k, v in (line.split("=", 1) for line in lines)}

    def change_tracks(self, count):
        for _ in range(count):
            self.assertEqual(plk.itunes_ctl("next")[0], 0)

        # Requests come faster than the agent shows tracks, and the player's events lag behind its
        # answers: wait until the agent has shown the last track (its window title) and let go of
        # what the refresh used (the art objects), and no event has come for a second since.
        def caught_up():
            state = plk.itunes_state()
            kinds = dict(k.split("=") for k in state.get("held.kinds", "").split())
            return (state.get("window.title") == f"{state.get('track.name')} - {state.get('track.artist')}"
                    and "artwork" not in kinds and "artworks" not in kinds
                    and state.get("calls"), plk.itunes_log()[-1:])
        last = None
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            now = caught_up()
            if now[0] and now == last:
                return
            last = now
            time.sleep(1)
        self.fail(f"the agent did not catch up with the player: {plk.itunes_state()}")

    def test_200_track_changes_leave_memory_and_handles_as_they_were(self):
        self.assertEqual(plk.itunes_ctl("repeat", "all")[0], 0)
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.change_tracks(20)  # warmed up: caches and pictures of every kind made once
        before = self.usage()
        held = plk.itunes_state().get("held.kinds")
        self.change_tracks(200)
        after = self.usage()
        print(f"\n    agent before {before}, after 200 track changes {after}")
        # Every player object obtained for a track is given back.
        self.assertEqual(plk.itunes_state().get("held.kinds"), held)
        # (Wine reports no handle or GDI counts of another process: 0 before and after.)
        self.assertLessEqual(after["handles"], before["handles"] + 4, (before, after))
        self.assertLessEqual(after["gdi"], before["gdi"] + 4, (before, after))
        # The heap may grow by a step of its own (1 MB seen once in 500 changes); a picture or
        # a file buffer left behind on each change would be many times that.
        self.assertLessEqual(after["private"], before["private"] + 2 * 1024 * 1024, (before, after))
        self.exit_agent()
        self.assertEqual(plk.art_files(), [])

    def changes_with_presses(self, batches, per_batch):
        """Track changes in batches, each followed by three hotkeys the player thread takes in
        turn with the events."""
        for _ in range(batches):
            self.assertEqual(plk.itunes_ctl("next", str(per_batch))[0], 0)
            for command in (VOLUME_UP, SHOW_RATE, VOLUME_DOWN):
                plk.probe("post", *AGENT_WINDOW, str(WM_HOTKEY), str(command))
        self.change_tracks(1)  # and wait until the agent has caught up

    def test_1000_track_changes_with_presses_between_leave_nothing_held_and_no_thread_more(self):
        self.assertEqual(plk.itunes_ctl("repeat", "all")[0], 0)
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.changes_with_presses(2, 10)  # warmed up: every kind of call and picture made once
        before = self.usage()
        held = plk.itunes_state().get("held")
        self.changes_with_presses(20, 50)
        after = self.usage()
        print(f"\n    agent before {before}, after 1,000 track changes and 60 presses {after}")
        # The agent has the last track; what it was still doing for it (the presses' displays,
        # the stop event's track let go of after the play event's) ends within moments.
        plk.wait_until(lambda: plk.itunes_state().get("held") == held, timeout=10)
        self.assertEqual(plk.itunes_state().get("held"), held, plk.itunes_state().get("held.kinds"))
        # A worker the system starts for a burst of calls (COM's for the player's events, under
        # load) ends by itself after a few idle seconds; a thread of ours left running does not.
        # Such workers may also have been counted before: no thread more than then.
        plk.wait_until(lambda: self.usage()["threads"] <= before["threads"], timeout=15)
        after["threads"] = self.usage()["threads"]
        self.assertLessEqual(after["threads"], before["threads"], (before, after))
        self.exit_agent()
        self.assertEqual(plk.itunes_state().get("held"), "0")
        self.assertEqual(plk.art_files(), [])


if __name__ == "__main__":
    unittest.main()
