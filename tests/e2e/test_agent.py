"""The agent's start-up and shutdown as a user's system sees them: one agent per user, its
hidden top-level main window and the broadcasts it hears, the "XML Parsing error" box for a broken
config.xml (and messages arriving while it is up), and the exit codes."""
import time
import unittest

import plk

AGENT_WINDOW = ("--class", "Plektra", "--title", "Plektra", "--scope", "top")
WS_POPUP = 0x80000000
WS_EX_TOOLWINDOW = 0x80
WM_HOTKEY = 0x0312


# Without iTunes: these tests are about the agent alone.
NO_ITUNES = {"StartiTunesAtStart": 0}


class AgentLifecycleTest(unittest.TestCase):
    def setUp(self):
        plk.write_config(settings=NO_ITUNES)
        self.agent = plk.Process(plk.AGENT)
        rc, _ = plk.probe("wait", *AGENT_WINDOW, "--timeout", "10000")
        self.assertEqual(rc, 0, "the agent's main window did not appear")

    def tearDown(self):
        if self.agent.running():
            plk.probe("post", *AGENT_WINDOW, "WM_CLOSE")
            try:
                self.agent.wait(10)
            except Exception:
                self.agent.kill()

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

    def test_second_instance_gives_way_and_first_runs_on(self):
        started = time.monotonic()
        rc, _ = plk.wine(plk.AGENT, timeout=20)
        self.assertEqual(rc, 0)
        self.assertLess(time.monotonic() - started, 5, "the second agent did not give way at once")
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


class ConfigErrorBoxTest(unittest.TestCase):
    """A missing or broken config.xml: the box names the file and the reader's complaint, then 255."""

    PATH_LINE = "XML Parsing error inside file 'C:\\users\\root\\AppData\\Roaming\\Plektra\\config.xml'."

    CASES = [
        # name, file content (None: no file), the box's lines after the path line
        ("missing", None, ["Error: File not found", "At line 0, column 0."]),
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
                if content is None:
                    plk.config_path().unlink(missing_ok=True)
                else:
                    plk.write_config_text(content)
                lines = self.run_agent_expecting_box()
                self.assertEqual(lines, [self.PATH_LINE] + expected)

    def test_messages_while_the_box_is_up_do_not_crash_the_agent(self):
        """The box's message loop runs the main window before the bridge and display exist."""
        plk.write_config_text("")
        agent = plk.Process(plk.AGENT)
        try:
            self.assertEqual(plk.probe("wait", "--class", "#32770", "--title", "XML Parsing error",
                                       "--timeout", "10000")[0], 0)
            for message in (plk.WM_SECONDINSTANCE, plk.WM_TESTSETTINGS, plk.WM_RELOADSETTINGS, plk.WM_TRAYICON,
                            WM_HOTKEY, "WM_DISPLAYCHANGE", "reg:TaskbarCreated"):
                self.assertEqual(plk.probe("post", *AGENT_WINDOW, message, "2", "0x204")[0], 0, message)
            plk.probe("send", *AGENT_WINDOW, "WM_NULL")  # every message above has been handled
            self.assertTrue(agent.running(), "the agent crashed")
            # Closing while the box is up ends the agent in order.
            plk.probe("post", *AGENT_WINDOW, "WM_CLOSE")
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
