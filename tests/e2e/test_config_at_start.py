"""config.xml at the start of either program when it is not a settings file's usual self: held open
by another program (a backup or sync tool that shares nothing), or far larger than any settings
file. A short hold is waited out; a long one is asked about (Retry, Cancel); a huge file is refused
unread. None of it writes to the file. And memory running out anywhere ends a program with a box
and a log line, never silently."""
import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

import events
import plk
from names import DIALOG_CLASS, PSBTN_CANCEL, PSM_PRESSBUTTON, SETTINGS_TITLE

PREFS = plk.BIN / "PlektraPrefs.exe"
SHEET = ("--title", SETTINGS_TITLE, "--class", DIALOG_CLASS, "--visible")
BUSY_BOX = "Plektra"
BUSY_TEXT = ["config.xml is in use by another program."]

QUIET = {"ShowSplash": 0, "AULevel": 0, "StartiTunesAtStart": 0, "ShowInTray": 0}
WIN_CTRL_P = (8 | 2, 0x50)  # not PlayPause's default: held only when the file was read


def message_box(title, timeout_ms):
    """The text of the box titled TITLE once it shows, None when none shows in time. Asked again
    until it answers: found while it is being made, a box may not have its text yet."""
    def text():
        rc, lines = plk.probe("msgbox-text", "--title", title, "--visible", "--timeout", "500")
        return lines if rc == 0 and lines else None
    return plk.wait_until(text, timeout=timeout_ms / 1000, interval=0.1)


def press(title, button):
    return plk.probe("msgbox-press", "--title", title, "--button", button)[0] == 0


class ConfigAtStartCase(plk.AgentCase):
    def setUp(self):
        super().setUp()
        self.tool = None
        self.addCleanup(self.end_tool)
        plk.write_config(settings=QUIET, hotkeys={"PlayPause": WIN_CTRL_P})
        self.before = plk.config_path().read_bytes()

    def end_tool(self):
        if self.tool is None or not self.tool.running():
            return
        for title in (BUSY_BOX, "XML Parsing error"):
            if plk.probe("find", "--title", title, "--class", DIALOG_CLASS)[0] == 0:
                press(title, "IDCANCEL" if title == BUSY_BOX else "IDOK")
        plk.probe("post", *SHEET, str(PSM_PRESSBUTTON), str(PSBTN_CANCEL))
        try:
            self.tool.wait(5)
        except subprocess.TimeoutExpired:
            self.tool.kill()

    @staticmethod
    def windows_titled(title):
        """What a failure shows: each window of that title, with its class and whether it shows."""
        found = []
        for hwnd in plk.probe("list", "--title", title, "--scope", "any")[1]:
            info = dict(line.split("=", 1) for line in plk.probe("info", "--hwnd", hwnd)[1] if "=" in line)
            found.append({k: info.get(k) for k in ("hwnd", "class", "visible", "pid")})
        return f"windows titled {title!r}: {found}"

    def hold(self, ms):
        """Holds config.xml open without any sharing for MS milliseconds."""
        holder = plk.Process(plk.PROBE, "hold-file", plk.win_path(plk.config_path()), "--exclusive",
                             "--timeout", str(ms))
        self.addCleanup(holder.kill)
        self.assertTrue(plk.wait_until(lambda: "held" in holder.output(), timeout=10), holder.output())
        return holder

    def start(self, program):
        """Starts the program on the file as it is (the agent or the settings tool)."""
        if program == "agent":
            self.log = plk.AgentLog()
            self.agent = plk.Process(plk.AGENT)
            return self.agent
        self.tool = plk.Process(PREFS)
        return self.tool

    def assert_started(self, program):
        """The program runs with what the file holds."""
        if program == "agent":
            self.assertTrue(self.log.wait_named(events.AGENT_RUNNING, timeout=15), self.log.entries())
            self.assertTrue(plk.probe("hotkey-held", *map(str, WIN_CTRL_P))[0] == 0, "the file's binding is not held")
        else:
            self.assertEqual(plk.probe("wait", *SHEET, "--timeout", "15000")[0], 0, "the settings sheet did not open")
            # The tool released nothing and holds nothing: its sheet opened on the file.
            self.assertTrue(self.tool.running())


class BusyConfigTest(ConfigAtStartCase):
    def test_a_short_hold_is_waited_out(self):
        for program in ("agent", "prefs"):
            with self.subTest(program=program):
                self.hold(3000)
                self.start(program)
                self.assert_started(program)
                self.assertIsNone(message_box(BUSY_BOX, 200), "a 3 s hold was asked about")
                if program == "agent":
                    self.assertEqual(len(self.log.named(events.CONFIG_BUSY_WAIT)), 1, self.log.entries())
                self.assertEqual(plk.config_path().read_bytes(), self.before)
                self.end_everything()
                self.end_tool()

    def test_a_long_hold_is_asked_about_and_retry_reads_again(self):
        for program in ("agent", "prefs"):
            with self.subTest(program=program):
                holder = self.hold(60000)
                proc = self.start(program)
                # About 10 s of waiting, then the box.
                self.assertEqual(message_box(BUSY_BOX, 20000), BUSY_TEXT, self.windows_titled(BUSY_BOX))
                # Retry while still held: read again, and asked again.
                self.assertTrue(press(BUSY_BOX, "IDRETRY"))
                self.assertEqual(plk.probe("gone", "--title", BUSY_BOX, "--class", DIALOG_CLASS, "--timeout", "3000")[0], 0)
                self.assertEqual(message_box(BUSY_BOX, 10000), BUSY_TEXT, self.windows_titled(BUSY_BOX))
                self.assertTrue(proc.running())
                holder.kill()
                self.assertEqual(plk.config_path().read_bytes(), self.before, "written while held")
                self.assertTrue(press(BUSY_BOX, "IDRETRY"))
                self.assert_started(program)
                self.end_everything()
                self.end_tool()

    def test_cancel_ends_the_agent_with_255_and_the_file_as_it_was(self):
        self.hold(60000)
        self.start("agent")
        self.assertEqual(message_box(BUSY_BOX, 20000), BUSY_TEXT)
        self.assertTrue(press(BUSY_BOX, "IDCANCEL"))
        self.assertEqual(self.agent.wait(10), 255)
        self.assertTrue(self.log.named(events.CONFIG_BUSY_CANCELLED), self.log.entries())
        self.assertEqual(plk.config_path().read_bytes(), self.before)


class HugeConfigTest(ConfigAtStartCase):
    def test_a_file_far_larger_than_a_settings_file_is_refused_unread(self):
        size = 300 * 1024 * 1024
        for program in ("agent", "prefs"):
            with self.subTest(program=program):
                # Sparse: the settings file's bytes, then a hole.
                os.truncate(plk.config_path(), size)
                proc = self.start(program)
                lines = message_box("XML Parsing error", 15000)
                self.assertIsNotNone(lines, "no box for the huge file")
                text = "\n".join(lines)
                self.assertIn(f"Error: File too large ({size} bytes", text)
                self.assertTrue(press("XML Parsing error", "IDOK"))
                self.assertEqual(proc.wait(10), 255)
                self.assertEqual(os.path.getsize(plk.config_path()), size)
                with open(plk.config_path(), "rb") as f:
                    self.assertEqual(f.read(len(self.before)), self.before)
                plk.write_config(settings=QUIET, hotkeys={"PlayPause": WIN_CTRL_P})


class OutOfMemoryTest(unittest.TestCase):
    """The programs' fatal-error handler in a program of the tests that runs out of memory."""

    def test_memory_running_out_on_any_thread_ends_with_the_box_and_a_log_line(self):
        for where in ("main thread", "own thread"):
            with self.subTest(where=where):
                folder = Path(tempfile.mkdtemp(dir=plk.temp_dir()))
                self.addCleanup(shutil.rmtree, folder, True)
                log = folder / "fatal.log"
                entries = plk.AgentLog(log)
                proc = plk.Process(plk.PROBE, "out-of-memory", plk.win_path(log),
                                   *(["--own-thread"] if where == "own thread" else []))
                self.addCleanup(proc.kill)
                self.assertEqual(message_box("Plektra", 10000), ["Plektra ran out of memory and has to close."],
                                 proc.output())
                self.assertTrue(press("Plektra", "IDOK"))
                self.assertEqual(proc.wait(10), 255)
                self.assertTrue(entries.named(events.OUT_OF_MEMORY), log.read_text(errors="replace"))


if __name__ == "__main__":
    unittest.main()
