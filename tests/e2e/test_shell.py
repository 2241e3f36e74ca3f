"""The agent's shell against the iTunes stand-in: connecting at start-up and on a second
instance, the tray icon and its menu, exit with the "Quit iTunes?" box, iTunes quitting, the
hotkeys across suspend and reload, and the settings tool's reload and test messages."""
import shutil
import subprocess
import time
import unittest
from pathlib import Path

import events
import plk

from names import (AGENT_WINDOW, DIALOG_CLASS, IDM_EXIT, MENU_CLASS, MOD_CTRL, MOD_SHIFT, MOD_WIN,  # noqa: F401
                   OSD_CLASS, PSBTN_CANCEL, PSM_PRESSBUTTON, SETTINGS_TITLE, VK_ESCAPE, WM_COMMAND,
                   WM_DISPLAYCHANGE, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN)

TRAY_MENU = ("--class", MENU_CLASS, "--scope", "any", "--visible")
OSD_WINDOW = ("--class", OSD_CLASS, "--scope", "top")
BOX = ("--title", "Plektra")
PREFS = plk.BIN / "PlektraPrefs.exe"
SHEET = ("--title", SETTINGS_TITLE, "--class", DIALOG_CLASS)


WIN_P = (MOD_WIN, 0x50)          # PlayPause by default
WIN_CTRL_P = (MOD_WIN | MOD_CTRL, 0x50)

# The demo library's current track.
TRACK, ARTIST = "Harbour Lights", "Marta Vell"

# Quiet by default: no splash on the display, no update check.
QUIET = {"ShowSplash": 0, "AULevel": 0}

APP_PATHS = r"HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\iTunes.exe"


def prefix_command_lines(exe_name):
    """The command lines (argument lists) of this Wine prefix's processes running EXE_NAME."""
    found = []
    marker = b"WINEPREFIX=" + str(plk.PREFIX).encode() + b"\0"
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            if marker not in (entry / "environ").read_bytes():
                continue
            args = (entry / "cmdline").read_bytes().split(b"\0")
        except OSError:
            continue
        args = [a.decode(errors="replace") for a in args if a]
        if args and args[0].lower().endswith(exe_name.lower()):
            found.append(args)
    return found


def x_window_named(name):
    """The X window of the Wine window titled NAME (one expected)."""
    ids = plk.x_windows("--name", f"^{name}$")
    assert len(ids) == 1, f"X windows named {name!r}: {ids}"
    return ids[0]


def x_title(x_window):
    out = subprocess.run(["xprop", "-id", x_window, "_NET_WM_NAME"], capture_output=True, text=True).stdout
    return out.split(" = ", 1)[1].strip().strip('"') if " = " in out else None


class ShellCase(plk.AgentCase):
    """Starts the agent (and the stand-in when asked) and leaves neither running."""

    settings = QUIET

    # -- starting things

    def start_agent(self, settings=None, hotkeys=None, **options):
        return super().start_agent(settings, hotkeys, running=True, **options)

    def start_connected(self, settings=None):
        self.start_player()
        self.start_agent({"StartiTunesAtStart": 0, **(settings or {})}, connected=True)

    def open_settings_tool(self):
        """Starts the settings tool and waits for its sheet (the tool has then had the agent let
        go of its hotkeys); it is closed at the end of the test."""
        tool = plk.Process(PREFS)
        self.addCleanup(self.close_settings_tool, tool)
        rc, out = plk.probe("wait", *SHEET, "--visible", "--timeout", "15000")
        self.assertEqual(rc, 0, "the settings sheet did not open")
        tool.sheet = out[0]
        return tool

    def close_settings_tool(self, tool):
        if tool.running():
            plk.probe("post", "--hwnd", tool.sheet, str(PSM_PRESSBUTTON), str(PSBTN_CANCEL))
            try:
                tool.wait(5)
            except subprocess.TimeoutExpired:
                tool.kill()

    # -- looking and poking

    def post(self, msg, wparam=0, lparam=0):
        rc, _ = plk.probe("post", *AGENT_WINDOW, str(msg), str(wparam), str(lparam))
        self.assertEqual(rc, 0)

    def send(self, msg, wparam=0, lparam=0):
        rc, _ = plk.probe("send", *AGENT_WINDOW, str(msg), str(wparam), str(lparam))
        self.assertEqual(rc, 0)

    def wait_sinks(self, count, timeout=15):
        """Waits until the running player has COUNT subscribed clients."""
        return plk.wait_until(lambda: plk.itunes_state().get("sinks") == count, timeout=timeout, interval=0.2)

    def player_starts_until_connected(self, timeout=15):
        """Every player process seen (its argument list) until the agent has subscribed to the
        player: (connected, the set seen). A start that gives way at once to COM's own start
        lives only moments, so the prefix's processes are looked at every 10 ms meanwhile."""
        seen = set()
        deadline = time.monotonic() + timeout
        next_check = 0.0
        while time.monotonic() < deadline:
            seen.update(tuple(args) for args in prefix_command_lines("iTunes.exe"))
            if time.monotonic() >= next_check:
                if plk.itunes_state().get("sinks") == "1":
                    return True, seen
                next_check = time.monotonic() + 0.2
            time.sleep(0.01)
        return False, seen

    def player_running(self):
        return plk.itunes_ctl("state")[0] == 0

    def has_tray_icon(self):
        return plk.probe("tray", *AGENT_WINDOW)[0] == 0

    def held(self, hotkey):
        return plk.probe("hotkey-held", *map(str, hotkey))[0] == 0

    def assert_runs_on(self, why):
        """The agent runs on: its window answers twice, and no exit has begun since the log's mark
        (an exit ends the message loop by the first answer at the latest, and begins by saying so)."""
        for _ in range(2):
            rc, _ = plk.probe("send", *AGENT_WINDOW, "WM_NULL", "--timeout", "2000")
            self.assertEqual(rc, 0, why)
        self.assertFalse(self.log.named(events.EXIT_BEGUN), why)
        self.assertTrue(self.agent.running(), why)

    def agent_exit_code(self, timeout=10):
        try:
            return self.agent.wait(timeout)
        except subprocess.TimeoutExpired:
            self.fail("the agent did not end")

    def press_in_tray_menu(self, char):
        """Opens the tray menu and types CHAR; returns whether the menu took it as a mnemonic
        (it closes) or not (it stays open, and is closed with Escape)."""
        self.post(plk.WM_TRAYICON, 0, WM_RBUTTONDOWN)
        rc, _ = plk.probe("wait", *TRAY_MENU, "--timeout", "5000")
        self.assertEqual(rc, 0, "no tray menu")
        plk.probe("post", *TRAY_MENU, "WM_CHAR", str(ord(char)))
        closed = plk.probe("gone", *TRAY_MENU, "--timeout", "700")[0] == 0
        if not closed:
            plk.probe("post", *TRAY_MENU, "WM_KEYDOWN", str(VK_ESCAPE))
            self.assertEqual(plk.probe("gone", *TRAY_MENU, "--timeout", "3000")[0], 0)
        return closed


class StartupConnectionTest(ShellCase):
    def test_connects_to_a_running_player_and_titles_it_by_the_template(self):
        self.start_connected({"iTunesTitle": "%artist% :: %track%"})
        title = plk.wait_until(lambda: plk.itunes_state().get("window.title"), timeout=5)
        self.assertEqual(title, f"{ARTIST} :: {TRACK}")

    def test_starts_the_player_by_its_app_path_when_asked(self):
        # A copy of the player in a folder with blanks, known only by its App Paths entry: the
        # agent must start it by that path, as one program, not leave it to COM.
        folder = plk.PREFIX / "drive_c" / "Program Files" / "Media Player Test"
        folder.mkdir(parents=True, exist_ok=True)
        shutil.copy(plk.ITUNES, folder / "iTunes.exe")
        windows_exe = r"C:\Program Files\Media Player Test\iTunes.exe"
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        self.addCleanup(plk.wine, plk.ITUNES, "/regserver")
        rc, out = plk.wine("reg", "add", APP_PATHS, "/ve", "/d", windows_exe, "/f")
        self.assertEqual(rc, 0, out)

        self.start_agent({"StartiTunesAtStart": 1})
        # The start by path may lose the race with COM's own start and give way at once: watch
        # every player process that comes up.
        connected, seen = self.player_starts_until_connected()
        self.assertTrue(connected, "the agent did not connect to the player")
        self.assertIn((windows_exe,), seen, "iTunes was not started by its App Paths entry, as one program")

    def test_stays_unconnected_when_not_asked_and_a_second_instance_connects(self):
        self.start_agent({"StartiTunesAtStart": 0})
        # Start-up has made its one attempt to connect: starting the player would have connected.
        self.assertEqual(self.log.names("connect"), [events.PLAYER_DISCONNECTED])
        self.assertFalse(self.player_running(), "the player was started although the settings say not")
        rc, _ = plk.wine(plk.AGENT, timeout=20)
        self.assertEqual(rc, 0)
        self.assertTrue(self.wait_sinks("1"), "the second instance did not make the agent start the player")
        self.assertTrue(self.agent.running())
        # The player it started is titled after its track at once, not only at the next one.
        self.assertTrue(plk.wait_until(lambda: plk.itunes_state().get("window.title") == "Harbour Lights - Marta Vell",
                                       timeout=5), plk.itunes_state().get("window.title"))


class SquattedNameTest(ShellCase):
    def test_a_program_holding_the_single_instance_names_does_not_keep_either_program_from_starting(self):
        plk.write_config(settings={**QUIET, "StartiTunesAtStart": 0})
        cases = [("PlektraMutex", plk.AGENT, AGENT_WINDOW, events.MUTEX_HELD_BY_OTHER, None),
                 ("PlektraSettingsMutex", plk.BIN / "PlektraPrefs.exe",
                  ("--class", DIALOG_CLASS, "--title", SETTINGS_TITLE, "--visible"),
                  events.PREFS_MUTEX_HELD_BY_OTHER, plk.prefs_log_path())]
        for name, exe, window, logged, log_path in cases:
            with self.subTest(name):
                log = plk.AgentLog(log_path)
                holder = plk.Process(plk.PROBE, "hold-mutex", name, "--timeout", "30000")
                self.addCleanup(holder.kill)
                self.assertTrue(plk.wait_until(lambda: "held" in holder.output(), timeout=10))
                program = plk.Process(exe)
                self.addCleanup(program.kill)
                self.assertEqual(plk.probe("wait", *window, "--timeout", "10000")[0], 0,
                                 f"{exe.name} gave way to a program that is not its running instance")
                self.assertTrue(log.wait_named(logged, timeout=5), "the squatted name was not logged")
                # A second start still finds the one now running and gives way.
                self.assertEqual(plk.wine(exe, timeout=30)[0], 0)
                self.assertEqual(len(plk.probe("list", *window)[1]), 1)
                plk.probe("post", *window, "WM_CLOSE")
                self.assertEqual(program.wait(15), 0)
                holder.kill()


class TrayTest(ShellCase):
    def test_icon_follows_show_in_tray_from_start_and_across_reloads(self):
        self.start_agent({"StartiTunesAtStart": 0, "ShowInTray": 0})
        self.assertFalse(self.has_tray_icon())
        for show in (1, 0, 1):
            with self.subTest(ShowInTray=show):
                plk.write_config(settings={**QUIET, "StartiTunesAtStart": 0, "ShowInTray": show})
                self.post(plk.WM_RELOADSETTINGS)
                self.assertEqual(plk.wait_until(lambda: self.has_tray_icon() == bool(show), timeout=5), True)

    def test_tooltip_follows_the_connection_state(self):
        log = plk.AgentLog()

        def tooltip():
            shown = log.details(events.TRAY_TOOLTIP_SET)
            return shown[-1] if shown else None

        self.start_connected({"ShowInTray": 1, "QuitWithiTunes": 0})
        self.assertTrue(self.has_tray_icon())
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        playing = f"Plektra\nConnected\n{TRACK} - {ARTIST}"
        self.assertTrue(plk.wait_until(lambda: tooltip() == playing, timeout=5), tooltip())
        # It follows the track.
        self.assertEqual(plk.itunes_ctl("next")[0], 0)
        following = plk.wait_until(lambda: tooltip() != playing and tooltip(), timeout=5)
        state = plk.itunes_state()
        self.assertEqual(following, f"Plektra\nConnected\n{state['track.name']} - {state['track.artist']}")
        self.assertEqual(plk.itunes_ctl("quit")[0], 0)
        self.assertEqual(self.itunes.wait(10), 0, "the player could not quit")
        self.itunes = None
        self.assertTrue(plk.wait_until(lambda: tooltip() == "Plektra\nNot Connected", timeout=5), tooltip())
        self.post(plk.WM_TRAYICON, 0, WM_LBUTTONDBLCLK)
        self.assertTrue(self.wait_sinks("1"), "the double-click did not connect")
        self.assertTrue(plk.wait_until(lambda: (tooltip() or "").startswith("Plektra\nConnected"), timeout=5),
                        tooltip())
        # The player the agent started goes with it; COM is told to forget it before the next test.
        self.post(plk.WM_CLOSE)
        self.assertEqual(self.agent_exit_code(), 0)
        plk.wait_until(lambda: plk.itunes_ctl("state")[0] == 2, timeout=10)
        plk.reset_wine()

    def test_playback_items_run_their_commands(self):
        self.start_connected({"ShowInTray": 1})
        log = plk.AgentLog()
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.assertTrue(plk.wait_until(lambda: plk.itunes_state().get("player") == "playing", timeout=5))
        plk.probe("send", *AGENT_WINDOW, "WM_NULL")
        log.mark()
        first = plk.itunes_state()["track.name"]
        # Each by its mnemonic in the real menu: P plays/pauses, N skips, R goes back.
        self.assertTrue(self.press_in_tray_menu("p"))
        self.assertTrue(plk.wait_until(lambda: plk.itunes_state().get("player") == "paused", timeout=5),
                        plk.itunes_state())
        self.assertTrue(log.wait_shown("iTunes State:\nPaused"), log.shown())
        self.assertTrue(self.press_in_tray_menu("n"))
        self.assertTrue(plk.wait_until(lambda: plk.itunes_state().get("track.name") not in (None, first), timeout=5))
        # A paused player announces no new track, so the navigation guard that Next Track closed
        # reopens only after its interval: the item is chosen again, as a user would, until it runs.
        def previous_ran():
            self.assertTrue(self.press_in_tray_menu("r"))
            return "PreviousTrack" in log.ran()
        self.assertTrue(plk.wait_until(previous_ran, timeout=5), log.texts("command"))
        self.assertTrue(plk.wait_until(lambda: plk.itunes_state().get("track.name") == first, timeout=5),
                        plk.itunes_state())
        # As their hotkeys: the dispatcher ran them by name.
        self.assertEqual(log.ran(), ["PlayPause", "NextTrack", "PreviousTrack"])

    def test_menu_offers_disconnect_exactly_while_connected(self):
        self.start_connected()
        # "&Disconnect" while connected: C is nobody's mnemonic, D lets go of iTunes.
        self.assertFalse(self.press_in_tray_menu("c"))
        self.assertEqual(plk.itunes_state().get("sinks"), "1")
        plk.itunes_ctl("log", "clear")
        self.log.mark()
        self.assertTrue(self.press_in_tray_menu("d"))
        self.assertTrue(self.wait_sinks("0", timeout=5), "Disconnect did not let go of the player")
        self.assertTrue(self.log.wait_named(events.PLAYER_DISCONNECTED), self.log.entries())
        self.assertFalse([line for line in plk.itunes_log() if line.startswith("call app.Quit")], "Disconnect quit the player")
        self.assertTrue(self.player_running(), "Disconnect quit the player")
        # "&Connect" once disconnected.
        self.assertFalse(self.press_in_tray_menu("d"))
        self.assertTrue(self.press_in_tray_menu("c"))
        self.assertTrue(self.wait_sinks("1", timeout=5), "Connect did not connect again")


class FirstStartTest(ShellCase):
    """The first start after an installation says where the settings are and which keys do what;
    later starts do not."""

    def first_start_mark(self):
        return plk.appdata() / "first-start"

    def setUp(self):
        super().setUp()
        self.holder = None
        self.addCleanup(self.first_start_mark().unlink, missing_ok=True)

    def tearDown(self):
        super().tearDown()
        if self.holder is not None:
            self.holder.kill()

    def welcomes(self, log):
        return [(e["event"], e["detail"]) for name in (events.WELCOME_BY_BALLOON, events.WELCOME_ON_DISPLAY)
                for e in log.named(name)]

    def restart(self, log):
        # (Closed as Windows closes it: with the defaults the agent has started iTunes and would
        # ask whether to quit it.)
        self.post(plk.WM_CLOSE)
        self.assertEqual(self.agent_exit_code(), 0)
        plk.wait_until(lambda: not self.player_running(), timeout=10)
        log.mark()
        self.start_agent(config=False)

    def test_once_by_balloon_after_the_installer_laid_the_settings_down(self):
        # Another program holds Play/Pause's Win + P, and Windows' shortcuts are not taken over:
        # it is not named as working.
        self.holder = plk.Process(plk.PROBE, "hotkey-hold", *map(str, WIN_P), "--timeout", "60000")
        self.assertTrue(plk.wait_until(lambda: self.held(WIN_P)), "the other program does not hold Win + P")
        self.first_start_mark().write_bytes(b"")
        self.start_agent({"StartiTunesAtStart": 0, "ShowInTray": 1, "TakeOverShortcuts": 0})
        log = self.log
        self.assertEqual(self.welcomes(log), [(events.WELCOME_BY_BALLOON,
            "Settings: right-click this icon, then Settings.\n"
            "Play/Pause: none, Win + P is taken\nNext Track: Win + Right\nShow Current: Win + C")])
        self.assertFalse(self.first_start_mark().exists(), "the mark of the first start is still there")
        self.restart(log)
        self.assertEqual(self.welcomes(log), [])

    def test_on_the_display_without_a_tray_icon_when_there_were_no_settings(self):
        plk.config_path().unlink(missing_ok=True)
        # No settings at all: the defaults (tray icon on).
        self.start_agent(config=False)
        log = self.log
        welcome = self.welcomes(log)
        self.assertEqual(len(welcome), 1, log.entries())
        self.assertIn("Play/Pause: Win + P", welcome[0][1])
        self.assertTrue(plk.config_path().exists())
        # Now with the icon off, and on the second start: nothing.
        plk.write_config(settings={**QUIET, "StartiTunesAtStart": 0, "ShowInTray": 0})
        self.restart(log)
        self.assertEqual(self.welcomes(log), [])
        self.first_start_mark().write_bytes(b"")
        self.restart(log)
        shown = ("Plektra is running.\nSettings: Start menu, Plektra, Plektra Settings.\nPlay/Pause: Win + P\n"
                 "Next Track: Win + Right\nShow Current: Win + C")
        self.assertEqual(self.welcomes(log), [(events.WELCOME_ON_DISPLAY, shown)])
        self.assertTrue(log.wait_shown(shown), log.shown())


class ExitTest(ShellCase):
    ASK = {"QuitiTunesOnExit": 1, "PromptQuitiTunes": 1}

    def ask_to_exit(self):
        self.post(WM_COMMAND, IDM_EXIT)
        rc, text = plk.probe("msgbox-text", *BOX, "--timeout", "5000")
        self.assertEqual(rc, 0, "no message box")
        self.assertEqual(text, ["Quit iTunes?"])

    def answer(self, button):
        self.assertEqual(plk.probe("msgbox-press", *BOX, "--button", button)[0], 0)

    def test_cancel_runs_on_and_no_leaves_itunes_running(self):
        self.start_connected(self.ASK)
        self.ask_to_exit()
        self.log.mark()
        self.answer("IDCANCEL")
        self.assertTrue(self.log.wait_named(events.EXIT_CANCELLED), self.log.entries())
        self.assert_runs_on("Cancel ended the agent")
        self.assertEqual(plk.itunes_state().get("sinks"), "1")

        self.ask_to_exit()
        self.answer("IDNO")
        self.assertEqual(self.agent_exit_code(), 0)
        self.assertTrue(self.wait_sinks("0", timeout=5), "iTunes was not let go, or was quit")

    def test_a_repeated_quit_asks_once(self):
        # A held Quit key (Win+Q) repeats; the repeats arrive while the box is up.
        self.start_connected(self.ASK)
        self.assertEqual(plk.probe("post", *AGENT_WINDOW, "WM_HOTKEY", "4", "--count", "30")[0], 0)
        rc, text = plk.probe("msgbox-text", *BOX, "--timeout", "5000")
        self.assertEqual((rc, text), (0, ["Quit iTunes?"]))
        self.assertEqual(plk.probe("send", *AGENT_WINDOW, "WM_NULL", "--timeout", "1000")[0], 0)
        box = ("--class", DIALOG_CLASS, *BOX)
        self.assertEqual(len(plk.probe("list", *box)[1]), 1, "more than one box")
        self.answer("IDCANCEL")
        self.assertEqual(plk.probe("gone", *box, "--timeout", "3000")[0], 0, "another box came up after Cancel")
        self.assertTrue(self.agent.running(), "Cancel ended the agent")

    def test_yes_quits_itunes_too(self):
        self.start_connected(self.ASK)
        self.ask_to_exit()
        self.answer("IDYES")
        self.assertEqual(self.agent_exit_code(), 0)
        self.assertEqual(self.itunes.wait(10), 0)

    def test_ends_without_asking_when_settings_or_state_say_so(self):
        cases = [
            # name, settings, connected, whether iTunes is still running afterwards
            ("quit without prompt", {"QuitiTunesOnExit": 1, "PromptQuitiTunes": 0}, True, False),
            ("keep iTunes", {"QuitiTunesOnExit": 0, "PromptQuitiTunes": 1}, True, True),
            ("not connected", {**self.ASK, "StartiTunesAtStart": 0}, False, False),
        ]
        for name, settings, connected, itunes_stays in cases:
            with self.subTest(name):
                if connected:
                    self.start_connected(settings)
                else:
                    self.start_agent(settings)
                self.post(WM_COMMAND, IDM_EXIT)
                self.assertEqual(self.agent_exit_code(), 0)
                self.assertTrue(plk.wait_until(lambda: self.player_running() == itunes_stays, timeout=10))
                self.tearDown()

    def test_close_quits_itunes_whatever_the_settings_say(self):
        self.start_connected({"QuitiTunesOnExit": 0, "PromptQuitiTunes": 1})
        self.post(plk.WM_CLOSE)
        self.assertEqual(self.agent_exit_code(), 0)
        self.assertEqual(self.itunes.wait(10), 0, "iTunes was not quit")


class ITunesQuitsTest(ShellCase):
    def test_agent_ends_with_itunes(self):
        self.start_connected({"QuitWithiTunes": 1})
        self.assertEqual(plk.itunes_ctl("quit")[0], 0)
        self.assertEqual(self.itunes.wait(10), 0, "the player could not quit")
        self.assertEqual(self.agent_exit_code(), 0)

    def test_agent_runs_on_disconnected_and_a_tray_double_click_starts_itunes_again(self):
        self.start_connected({"QuitWithiTunes": 0, "QuitiTunesOnExit": 1, "PromptQuitiTunes": 1})
        self.log.mark()
        self.assertEqual(plk.itunes_ctl("quit")[0], 0)
        self.assertEqual(self.itunes.wait(10), 0, "the player could not quit")
        self.itunes = None
        # The agent has heard the player go: it says so in the tray instead of ending.
        self.assertTrue(self.log.wait_named(events.PLAYER_DISCONNECTED), self.log.entries())
        self.assert_runs_on("the agent ended with iTunes although told not to")
        # Not connected: the double-click starts iTunes and connects.
        self.post(plk.WM_TRAYICON, 0, WM_LBUTTONDBLCLK)
        self.assertTrue(self.wait_sinks("1"), "the double-click did not start and connect the player")


class HotkeyTest(ShellCase):
    DEFAULTS = [(MOD_WIN, 0x50), (MOD_WIN, 0x27), (MOD_WIN | MOD_SHIFT, 0x28), (MOD_WIN | MOD_CTRL | MOD_SHIFT, 0x53)]

    def assert_held(self, hotkeys, held):
        for hotkey in hotkeys:
            self.assertEqual(self.held(hotkey), held, f"hotkey {hotkey}")

    def test_registered_at_start_suspended_and_resumed_from_the_file(self):
        self.start_agent({"StartiTunesAtStart": 0})
        self.assert_held(self.DEFAULTS, True)
        # The settings tool is open throughout: the requests below that name no process are
        # taken as an older tool's, since one runs.
        self.open_settings_tool()
        self.assert_held(self.DEFAULTS, False)
        self.send(plk.WM_SUSPENDHOTKEYS, 0)
        self.assert_held(self.DEFAULTS, True)
        for resume in (0, 2):
            with self.subTest(resume=resume):
                self.send(plk.WM_SUSPENDHOTKEYS, 1)
                self.assert_held(self.DEFAULTS, False)
                self.send(plk.WM_SUSPENDHOTKEYS, resume)
                self.assert_held(self.DEFAULTS, True)
        # A resume reads the bindings again.
        self.send(plk.WM_SUSPENDHOTKEYS, 1)
        plk.write_config(settings={**QUIET, "StartiTunesAtStart": 0}, hotkeys={"PlayPause": WIN_CTRL_P})
        self.send(plk.WM_SUSPENDHOTKEYS, 0)
        self.assertTrue(self.held(WIN_CTRL_P))
        self.assertFalse(self.held(WIN_P))
        # A reload that changes a binding lets go of the old combination.
        plk.write_config(settings={**QUIET, "StartiTunesAtStart": 0}, hotkeys={"PlayPause": WIN_P})
        self.post(plk.WM_RELOADSETTINGS)
        self.assertTrue(plk.wait_until(lambda: self.held(WIN_P), timeout=3))
        self.assertFalse(self.held(WIN_CTRL_P), "the old combination is still held after the reload")
        plk.write_config(settings={**QUIET, "StartiTunesAtStart": 0}, hotkeys={"PlayPause": WIN_CTRL_P})
        self.post(plk.WM_RELOADSETTINGS)
        self.assertTrue(plk.wait_until(lambda: self.held(WIN_CTRL_P), timeout=3))
        self.assertFalse(self.held(WIN_P), "the old combination is still held after the reload")
        # A settings test or a reload while the settings tool has them suspended leaves them
        # released; the tool's resume brings them back.
        self.send(plk.WM_SUSPENDHOTKEYS, 1)
        log = plk.AgentLog()
        self.send(plk.WM_TESTSETTINGS)
        self.post(plk.WM_RELOADSETTINGS)
        self.assertTrue(plk.wait_until(lambda: len(log.named(events.SETTINGS_RELOADED_HOTKEYS_RELEASED)) == 2, timeout=3),
                        log.texts("settings"))
        self.assertFalse(self.held(WIN_CTRL_P))
        self.send(plk.WM_SUSPENDHOTKEYS, 0)
        self.assertTrue(self.held(WIN_CTRL_P))


class SettingsToolSuspensionTest(ShellCase):
    def test_the_hotkeys_come_back_once_the_tool_that_took_them_is_killed(self):
        self.start_agent({"StartiTunesAtStart": 0, "ShowInTray": 0})
        rc, out = plk.probe("pid", *AGENT_WINDOW)
        self.assertEqual(rc, 0)
        for round, forged in enumerate((False, True)):
            with self.subTest(forged_request_while_open=forged):
                tool = self.open_settings_tool()
                self.assertFalse(self.held(WIN_P), "the settings tool's sheet is open, and the agent holds Win+P")
                if forged:
                    # Refused, and the tool that has them is still watched.
                    self.send(plk.WM_SUSPENDHOTKEYS, 1, int(out[0]))
                    self.assertTrue(self.log.wait_named(events.SUSPEND_REFUSED, timeout=2))
                tool.popen.kill()  # SIGKILL: the tool sends nothing more
                tool.wait(10)
                self.assertTrue(plk.wait_until(lambda: self.held(WIN_P), timeout=2),
                                "the agent did not take its hotkeys back within 2 s of the tool's end")
                self.assertEqual(len(self.log.named(events.SETTINGS_TOOL_GONE)), round + 1)
        # Later reloads register them as usual: no tool holds them.
        plk.write_config(settings={**QUIET, "StartiTunesAtStart": 0, "ShowInTray": 0}, hotkeys={"PlayPause": WIN_CTRL_P})
        self.post(plk.WM_RELOADSETTINGS)
        self.assertTrue(plk.wait_until(lambda: self.held(WIN_CTRL_P), timeout=3), self.log.texts("settings"))

    def test_a_release_asked_by_anything_but_a_running_settings_tool_is_refused(self):
        self.start_agent({"StartiTunesAtStart": 0, "ShowInTray": 0})
        rc, out = plk.probe("pid", *AGENT_WINDOW)
        self.assertEqual(rc, 0)
        agent_pid = int(out[0])
        # No process named, with no tool running; the agent's own; one that does not exist.
        for pid in (0, agent_pid, 0x7FFFFFF0):
            with self.subTest(pid=pid):
                self.send(plk.WM_SUSPENDHOTKEYS, 1, pid)
                self.assertTrue(self.held(WIN_P), f"a request naming process {pid} took the hotkeys away")
        self.assertEqual(len(self.log.named(events.SUSPEND_REFUSED)), 3)
        # The settings tool's own request still works, and its close gives them back.
        tool = self.open_settings_tool()
        self.assertFalse(self.held(WIN_P))
        self.close_settings_tool(tool)
        self.assertEqual(tool.popen.returncode, 0)
        self.assertTrue(self.held(WIN_P))
        self.assertEqual(self.log.named(events.SETTINGS_TOOL_GONE), [])


class DisplayChangeTest(ShellCase):
    def test_a_display_change_that_leaves_the_monitor_out_falls_back_to_the_first(self):
        for monitor, falls_back in ((3, True), (1, False)):
            with self.subTest(OSDMonitor=monitor):
                log = plk.AgentLog()
                self.start_agent({"StartiTunesAtStart": 0, "OSDMonitor": monitor, "ShowSplash": 1})
                self.assertEqual(plk.probe("wait", *OSD_WINDOW, "--visible", "--timeout", "5000")[0], 0)
                self.assertEqual(plk.probe("broadcast", str(WM_DISPLAYCHANGE), "24", "0")[0], 0)
                if falls_back:
                    self.assertTrue(plk.wait_until(lambda: (str(monitor), "1") in log.values(
                        events.DISPLAY_MONITOR_GONE, r"monitor (\d+) gone \((\d+) present\)"), timeout=5), log.texts("display"))
                else:
                    # Answered, so the broadcast has been handled: nothing was moved.
                    self.send(plk.WM_SUSPENDHOTKEYS, 0)
                    self.assertEqual(log.names("display"), [])
                # The display still shows, on the primary monitor's work area.
                self.post(plk.WM_TESTSETTINGS)
                self.assertEqual(plk.probe("wait", *OSD_WINDOW, "--visible", "--timeout", "5000")[0], 0)
                self.tearDown()


class SettingsMessagesTest(ShellCase):
    def test_two_reload_requests_200ms_apart_reload_once_500ms_after_the_second(self):
        # The reload retitles iTunes' window; its X window shows the moment to a few ms.
        self.start_player()
        x_window = x_window_named("iTunes")
        self.start_agent({"StartiTunesAtStart": 0, "iTunesTitle": "%track%"})
        self.assertEqual(plk.wait_until(lambda: x_title(x_window) == TRACK, timeout=10), True)
        plk.write_config(settings={**QUIET, "StartiTunesAtStart": 0, "iTunesTitle": "%artist%"})
        self.post(plk.WM_RELOADSETTINGS)
        time.sleep(0.2)
        second_posting = time.monotonic()
        self.post(plk.WM_RELOADSETTINGS)
        second_posted = time.monotonic()
        self.assertTrue(plk.wait_until(lambda: x_title(x_window) == ARTIST, timeout=3, interval=0.005), "no reload")
        reloaded = time.monotonic()
        self.assertGreaterEqual(reloaded - second_posting, 0.5, "reloaded before 500 ms after the second request")
        # A reload 500 ms after the first request would have retitled the window 0.3 s after the
        # second, which the bound above rules out; this one only says the reload came from the
        # second request's timer and not from something much later (a loaded machine takes its
        # time over the reload itself: its file, its hotkeys, the title).
        self.assertLess(reloaded - second_posted, 2.0, "reloaded long after 500 ms")
        reloads = lambda: self.log.named(events.RELOAD_DONE)
        self.assertTrue(plk.wait_until(reloads, timeout=3), self.log.texts("settings"))
        self.assertEqual(len(reloads()), 1, self.log.texts("settings"))

    def test_test_settings_reloads_at_once_and_shows_the_test_text_with_the_new_settings(self):
        self.start_agent({"StartiTunesAtStart": 0, "ShowInTray": 0, "ShowSplash": 1, "OSDFadeEffects": 0})
        self.assertFalse(self.has_tray_icon())
        self.assertEqual(plk.probe("wait", *OSD_WINDOW, "--visible", "--timeout", "5000")[0], 0, "no splash")
        splash = self.osd_rect()
        plk.write_config(settings={**QUIET, "StartiTunesAtStart": 0, "ShowInTray": 1,
                                   "OSDHoriz": 0, "OSDVert": 0, "OSDFadeEffects": 0},
                         hotkeys={"PlayPause": WIN_CTRL_P})
        self.post(plk.WM_TESTSETTINGS)
        # Shown at the new position, the work area's top left corner, and on two lines where
        # the splash had one.
        rect = plk.wait_until(lambda: (r := self.osd_rect())[:2] == [0, 0] and r, timeout=3)
        self.assertTrue(rect, f"the test text was not shown at the new position: {self.osd_rect()}")
        self.assertEqual(plk.probe("visible", *OSD_WINDOW)[1], ["1"])
        self.assertGreater(rect[3] - rect[1], splash[3] - splash[1])
        # No 500 ms wait: the bindings and the tray icon are already the new ones.
        self.assertTrue(self.held(WIN_CTRL_P))
        self.assertTrue(self.has_tray_icon())

    def osd_rect(self):
        rc, lines = plk.probe("rect", *OSD_WINDOW)
        self.assertEqual(rc, 0, "no output display window")
        return [int(v) for v in lines[0].split()]

    def test_a_config_held_by_another_program_keeps_the_settings_and_is_read_once_let_go(self):
        self.start_agent({"StartiTunesAtStart": 0, "ShowInTray": 0})
        log = plk.AgentLog()
        holder = plk.Process(plk.PROBE, "hold-file", plk.win_path(plk.config_path()), "--exclusive",
                             "--timeout", "20000")
        self.addCleanup(holder.kill)
        self.assertTrue(plk.wait_until(lambda: "held" in holder.output(), timeout=10))
        # The new file is written past Wine's sharing rules; the agent sees it as held.
        plk.write_config(settings={**QUIET, "StartiTunesAtStart": 0, "ShowInTray": 1})
        self.post(plk.WM_RELOADSETTINGS)
        self.assertTrue(plk.wait_until(lambda: any("held open by another program" in e["detail"]
                                                   for e in log.named(events.CONFIG_BUSY)), timeout=5),
                        "the held file was not logged")
        self.assertEqual(plk.probe("send", *AGENT_WINDOW, "WM_NULL", "--timeout", "1000")[0], 0)
        self.assertTrue(self.agent.running(), "a held config.xml ended the agent")
        self.assertFalse(self.has_tray_icon())
        self.assertTrue(self.held(WIN_P), "the agent let go of its hotkeys for a file it could not read")
        holder.kill()
        self.assertTrue(plk.wait_until(self.has_tray_icon, timeout=6), "the reload was not retried once let go")
        self.assertTrue(self.held(WIN_P))


if __name__ == "__main__":
    unittest.main()
