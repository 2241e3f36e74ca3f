"""The agent's start-up and shutdown as a user's system sees them: one agent per user, its
message-only main window, the "XML Parsing error" box for a broken config.xml, and the exit codes."""
import time
import unittest

import plk

AGENT_WINDOW = ("--class", "Plektra", "--title", "Plektra", "--scope", "message")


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

    def test_main_window_is_message_only(self):
        rc, lines = plk.probe("info", *AGENT_WINDOW)
        self.assertEqual(rc, 0)
        info = dict(line.split("=", 1) for line in lines if "=" in line)
        self.assertEqual(info.get("message-only"), "1")
        self.assertEqual(info.get("visible"), "0")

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

    def test_end_session_ends_with_exit_code_zero(self):
        plk.probe("post", *AGENT_WINDOW, "WM_ENDSESSION", "1")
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

    def test_malformed_file_names_the_place(self):
        plk.write_config_text('<?xml version="1.0"?>\n<plk>\n\t<settings>\n</plk>\n')
        lines = self.run_agent_expecting_box()
        self.assertEqual(lines[0], self.PATH_LINE)
        self.assertTrue(lines[1].startswith("Error: "), lines)
        self.assertRegex(lines[2], r"^At line [1-9]\d*, column \d+\.$")


if __name__ == "__main__":
    unittest.main()
