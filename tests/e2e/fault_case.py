"""What the fault tests share: an agent connected to a stand-in player that the test then makes
fail, the commands they send, and the checks that the agent's window still answers."""
import time

import events
import plk

from names import AGENT_WINDOW, CMD, IDM_CONNECT, IDM_EXIT, WM_HOTKEY, WM_LBUTTONDBLCLK  # noqa: F401

RATE_THREE = CMD.RateThree  # a command that calls iTunes without asking anything: the track's rating
SHOW_RATE = CMD.ShowRate    # a command that shows the rating the agent already knows
PLAYER_WINDOW = ("--class", "iTunes")

SETTINGS = {
    "ShowSplash": 0, "AULevel": 0, "StartiTunesAtStart": 0, "QuitiTunesOnExit": 0, "QuitWithiTunes": 0,
    "OSDFadeEffects": 0, "InfoShowTime": 300, "ShowInTray": 1,
}


class FaultCase(plk.ConnectedCase):
    settings = SETTINGS
    end_by = "exit"
    end_timeout = 40

    def said_not_connected(self):
        """Whether the agent has told the user it is not connected since it connected: the tray's
        tooltip or the display (the tray icon is added saying so before the first connection)."""
        connected = False
        for _, text in self.log._raw():
            entry = plk.parse_event(text)
            if not entry:
                continue
            if entry["event"] == events.PLAYER_CONNECTED:
                connected = True
            elif connected and entry["event"] in (events.TRAY_TOOLTIP_SET, events.OSD_SHOWN) and \
                    ("Plektra\nNot Connected" in entry["detail"] or "iTunes Not Connected" in entry["detail"]):
                return True
        return False

    def assert_answers(self, seconds):
        """The agent's window answers a sent message within 1 s, again and again for SECONDS."""
        deadline = time.monotonic() + seconds
        while True:
            rc, _ = plk.probe("send", *AGENT_WINDOW, "WM_NULL", "--timeout", "1000")
            self.assertEqual(rc, 0, "the agent's window did not answer within 1 s")
            if time.monotonic() >= deadline:
                return
            time.sleep(0.3)

    def player_hung(self):
        """Whether the player's window has stopped answering, as it does once it has announced a
        hang (event 6) to its clients."""
        rc, lines = plk.probe("send", *PLAYER_WINDOW, "WM_NULL", "--timeout", "200")
        return rc != 0 and any(line.startswith("no answer") for line in lines)

    def hang_player(self, ms):
        """Hangs the player for MS and returns once it hangs."""
        self.assertEqual(plk.itunes_ctl("block", str(ms))[0], 0)
        self.assertTrue(plk.wait_until(self.player_hung, timeout=5), "the player did not hang")

    def command(self):
        plk.probe("post", *AGENT_WINDOW, str(WM_HOTKEY), str(RATE_THREE))

    def exit_agent(self):
        plk.probe("post", *AGENT_WINDOW, "WM_COMMAND", str(IDM_EXIT))
        self.assertEqual(self.agent.wait(40), 0)

    def assert_rates_again(self):
        """Once the player answers again, a command reaches it."""
        plk.itunes_ctl("edit", "1", "rating", "0")
        self.assertTrue(plk.wait_until(lambda: plk.itunes_state().get("track.rating") == "0", timeout=5))
        time.sleep(2.2)  # the moment in which calls fail at once after a refused one
        self.command()
        self.assertTrue(self.wait_state("track.rating", "60"), "a command after the fault did not reach the player")
