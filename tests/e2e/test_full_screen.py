"""A full-screen program in front (a window of the probe's own that covers the whole monitor and
has the foreground): with "Stay hidden over full-screen programs" on, the default also for a file
without the setting, a new track shows no display and a prompt command opens no prompt, while a
key's own display (Volume Up's bar) still shows; with the setting off, both show."""
import unittest

import events
import plk
from names import AGENT_WINDOW, CMD, OSD_WINDOW, PROMPT_WINDOW

NEXT_TRACK, VOLUME_UP, SLEEP_TIMER = CMD.NextTrack, CMD.VolumeUp, CMD.SleepTimer

SETTINGS = {"ShowSplash": 0, "AULevel": 0, "StartiTunesAtStart": 0, "QuitiTunesOnExit": 0,
            "OSDFadeEffects": 0, "InfoShowTime": 4000}


class FullScreenQuietTest(plk.AgentCase):
    settings = SETTINGS
    end_by = "exit"

    def setUp(self):
        super().setUp()
        self.start_player()

    def visible(self, window):
        return plk.probe("visible", *window)[1] == ["1"]

    def full_screen_in_front(self):
        screen = plk.Process(plk.PROBE, "full-screen", "--timeout", "60000")
        self.addCleanup(screen.kill)
        self.assertTrue(plk.wait_until(lambda: "shown" in screen.output(), timeout=10),
                        f"the full-screen window did not come to the front: {screen.output()}")

    def press(self, command):
        plk.probe("post", *AGENT_WINDOW, "WM_HOTKEY", str(command))

    def test_over_a_full_screen_program_only_keys_show(self):
        self.start_agent(connected=True)  # the setting is not in the file: on
        self.full_screen_in_front()

        plk.itunes_ctl("play")
        self.assertTrue(self.log.wait_named(events.TRACK_NOT_SHOWN_FULL_SCREEN),
                        self.log.texts("display"))
        self.assertFalse(self.visible(OSD_WINDOW))
        self.assertEqual(self.log.shown(), [])

        self.press(SLEEP_TIMER)
        self.assertTrue(plk.wait_until(lambda: "Sleep Timer" in self.log.values(events.PROMPT_NOT_OPENED_FULL_SCREEN, r"^(.*) not opened")),
                        self.log.texts("prompt"))
        self.assertFalse(self.visible(PROMPT_WINDOW))

        self.press(VOLUME_UP)
        self.assertEqual(plk.probe("wait", *OSD_WINDOW, "--visible", "--timeout", "5000")[0], 0,
                         "Volume Up's bar was not shown")
        self.assertTrue(self.log.shown()[-1].startswith("Volume: ["), self.log.shown())

        # The new track that Next Track asks for is that key's display.
        shown = len(self.log.shown())
        self.press(NEXT_TRACK)
        self.assertTrue(plk.wait_until(lambda: len(self.log.shown()) > shown, timeout=5),
                        "Next Track's new track was not shown")
        self.assertFalse(self.log.shown()[-1].startswith("Volume: ["), self.log.shown())

    def test_with_the_setting_off_the_track_and_the_prompt_show(self):
        self.start_agent({"OSDHideFullScreen": 0}, connected=True)
        self.full_screen_in_front()

        plk.itunes_ctl("play")
        self.assertEqual(plk.probe("wait", *OSD_WINDOW, "--visible", "--timeout", "5000")[0], 0,
                         "the new track was not shown")

        self.press(SLEEP_TIMER)
        self.assertEqual(plk.probe("wait", *PROMPT_WINDOW, "--visible", "--timeout", "5000")[0], 0,
                         "the sleep timer's prompt did not open")
        plk.probe("post", *PROMPT_WINDOW, "WM_KEYDOWN", "0x1B")
        self.assertTrue(plk.wait_until(lambda: ("Sleep Timer", "-1") in self.log.values(events.PROMPT_ANSWERED, r"^(.*) answered (-?\d+)$")), self.log.texts("prompt"))


if __name__ == "__main__":
    unittest.main()
