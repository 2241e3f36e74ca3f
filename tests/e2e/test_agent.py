"""The agent's start-up and shutdown as a user's system sees them: one agent per user, its
hidden top-level main window and the broadcasts it hears, the "XML Parsing error" box for a broken
config.xml (and messages arriving while it is up), and the exit codes."""
import shutil
import time
import unittest

import events
import plk

from names import AGENT_WINDOW, DIALOG_CLASS, OSD_WINDOW, WM_HOTKEY

WS_POPUP = 0x80000000
WS_EX_TOOLWINDOW = 0x80


# Without iTunes: these tests are about the agent alone.
NO_ITUNES = {"StartiTunesAtStart": 0}


class AgentLifecycleTest(plk.AgentCase):
    settings = NO_ITUNES

    def setUp(self):
        super().setUp()
        self.start_agent()

    def test_main_window_is_a_hidden_top_level_tool_window(self):
        rc, lines = plk.probe("info", *AGENT_WINDOW)
        self.assertEqual(rc, 0)
        info = dict(line.split("=", 1) for line in lines if "=" in line)
        self.assertEqual(info.get("message-only"), "0")
        self.assertEqual(info.get("visible"), "0")
        self.assertTrue(int(info["style"], 16) & WS_POPUP, info)
        self.assertTrue(int(info["exstyle"], 16) & WS_EX_TOOLWINDOW, info)

    def test_tray_icon_comes_back_when_the_shell_restarts(self):
        self.assertEqual(plk.wait_until(lambda: plk.probe("tray", *AGENT_WINDOW)[0] == 0), True)
        # A restarted shell has forgotten every icon and says so to every top-level window.
        self.assertEqual(plk.probe("tray-delete", *AGENT_WINDOW)[0], 0)
        self.assertNotEqual(plk.probe("tray", *AGENT_WINDOW)[0], 0)
        self.assertEqual(plk.probe("broadcast", "reg:TaskbarCreated")[0], 0)
        self.assertTrue(plk.wait_until(lambda: plk.probe("tray", *AGENT_WINDOW)[0] == 0),
                        "the tray icon was not added again")

    def test_second_instance_gives_way_and_wakes_the_first_not_a_window_of_the_same_title(self):
        # A folder window titled "Plektra", opened after the agent, so it comes first by title.
        decoy = plk.Process(plk.PROBE, "agent-stub", "--class", "CabinetWClass", "--timeout", "20000")
        try:
            self.assertTrue(plk.wait_until(lambda: "ready" in decoy.output(), timeout=10))
            log = plk.AgentLog()
            started = time.monotonic()
            rc, _ = plk.wine(plk.AGENT, timeout=20)
            self.assertEqual(rc, 0)
            self.assertLess(time.monotonic() - started, 5, "the second agent did not give way at once")
            self.assertTrue(log.wait_named(events.SECOND_START_WOKE), log.texts("start"))
            self.assertNotIn("0x8004", decoy.output())
        finally:
            decoy.kill()
        self.assertTrue(self.agent.running())
        rc, lines = plk.probe("list", *AGENT_WINDOW)
        self.assertEqual(len(lines), 1, "a second main window was created")

    def test_close_ends_with_exit_code_zero(self):
        plk.probe("post", *AGENT_WINDOW, "WM_CLOSE")
        self.assertEqual(self.agent.wait(10), 0)

    def test_broadcast_end_session_ends_with_exit_code_zero(self):
        # The system broadcasts the session's end; it never posts to one window.
        self.assertEqual(plk.probe("broadcast", "WM_ENDSESSION", "1")[0], 0)
        self.assertEqual(self.agent.wait(10), 0)


class MissingConfigTest(unittest.TestCase):
    """A config.xml deleted to start afresh (or a new profile): laid down as an installation does,
    and the agent runs with the defaults."""

    def test_missing_file_and_folder_are_created_and_the_agent_runs_with_defaults(self):
        shutil.rmtree(plk.appdata(), ignore_errors=True)
        agent = plk.Process(plk.AGENT)
        try:
            self.assertEqual(plk.probe("wait", *AGENT_WINDOW, "--timeout", "10000")[0], 0,
                             "the agent did not start")
            # The window comes before the settings are read: the file follows a moment later.
            self.assertTrue(plk.wait_until(plk.config_path().exists, timeout=5), "config.xml was not laid down")
            self.assertEqual(plk.read_config(), plk.installed_config_text())
            # The defaults: Win + P held, and the splash with the laid-down version.
            self.assertTrue(plk.wait_until(lambda: plk.probe("hotkey-held", "MOD_WIN", "0x50")[0] == 0, timeout=5))
            self.assertEqual(plk.probe("wait", *OSD_WINDOW, "--visible", "--timeout", "10000")[0], 0, "no splash")
            self.assertTrue(agent.running())
        finally:
            plk.probe("post", *AGENT_WINDOW, "WM_CLOSE")
            try:
                agent.wait(10)
            except Exception:
                agent.kill()
            # The defaults started iTunes, and closing the agent quits it: let COM forget it.
            plk.stop_itunes()
            plk.wait_until(lambda: plk.itunes_ctl("state")[0] == 2, timeout=10)
            plk.reset_wine()


class ConfigErrorBoxTest(unittest.TestCase):
    """A broken config.xml, or one that can't be created: the box names the file and the reader's
    complaint, then 255."""

    PATH_LINE = f"XML Parsing error inside file '{plk.windows_config_path()}'."

    CASES = [
        # name, file content (None: a folder in its place), the box's lines after the path line
        ("a folder in its place", None, ["Error: File not found", "At line 0, column 0."]),
        ("empty", "", ["Error: No XML data", "At line 0, column 0."]),
        ("wrong root", '<?xml version="1.0"?>\n<settings><hotkeys/></settings>\n',
         ["Error: First Tag not found", "At line 0, column 0.", "First Tag should be 'plk'."]),
    ]

    def run_agent_expecting_box(self):
        agent = plk.Process(plk.AGENT)
        try:
            rc, lines = plk.probe("msgbox-text", "--title", "XML Parsing error", "--timeout", "10000")
            self.assertEqual(rc, 0, "no XML Parsing error box")
            plk.probe("msgbox-press", "--title", "XML Parsing error", "--button", "IDOK")
            self.assertEqual(agent.wait(10), 255)
            return lines
        finally:
            agent.kill()

    def test_box_text_and_exit_code(self):
        for name, content, expected in self.CASES:
            with self.subTest(name):
                shutil.rmtree(plk.config_path(), ignore_errors=True)
                if content is None:
                    plk.config_path().unlink(missing_ok=True)
                    plk.config_path().mkdir(parents=True)
                else:
                    plk.write_config_text(content)
                lines = self.run_agent_expecting_box()
                self.assertEqual(lines, [self.PATH_LINE] + expected)
        shutil.rmtree(plk.config_path(), ignore_errors=True)

    def test_messages_while_the_box_is_up_do_not_crash_the_agent(self):
        """The box's message loop runs before the bridge and the display exist: a second agent's
        wake-up, broadcasts and the agent's own messages must find nothing to trip over."""
        plk.write_config_text("")
        agent = plk.Process(plk.AGENT)
        try:
            self.assertEqual(plk.probe("wait", "--class", DIALOG_CLASS, "--title", "XML Parsing error",
                                       "--timeout", "10000")[0], 0)
            self.assertEqual(plk.wine(plk.AGENT, timeout=20)[0], 0)
            for message in ("reg:TaskbarCreated", "WM_DISPLAYCHANGE"):
                self.assertEqual(plk.probe("broadcast", message)[0], 0, message)
            if plk.probe("find", *AGENT_WINDOW)[0] == 0:
                for message in (plk.WM_SECONDINSTANCE, plk.WM_TESTSETTINGS, plk.WM_TRAYICON, WM_HOTKEY):
                    plk.probe("post", *AGENT_WINDOW, message, "2", "0x204")
            plk.probe("send", "--class", DIALOG_CLASS, "--title", "XML Parsing error", "WM_NULL")
            self.assertTrue(agent.running(), "the agent crashed")
            plk.probe("msgbox-press", "--title", "XML Parsing error", "--button", "IDOK")
            self.assertEqual(agent.wait(10), 255)
        finally:
            agent.kill()

    def test_malformed_file_names_the_place(self):
        plk.write_config_text('<?xml version="1.0"?>\n<plk>\n\t<settings>\n</plk>\n')
        lines = self.run_agent_expecting_box()
        self.assertEqual(lines[0], self.PATH_LINE)
        self.assertTrue(lines[1].startswith("Error: "), lines)
        self.assertRegex(lines[2], r"^At line [1-9]\d*, column \d+\.$")


if __name__ == "__main__":
    unittest.main()
