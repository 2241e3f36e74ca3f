"""plk-probe.exe against programs Wine brings along (Notepad, a scripted message box): the other
end-to-end tests trust what it finds, reads and presses."""
import tempfile
import unittest
from pathlib import Path

import plk

NOTEPAD = ("--class", "Notepad")


def info_of(*selector):
    rc, lines = plk.probe("info", *selector)
    return rc, dict(line.split("=", 1) for line in lines if "=" in line)


class ProbeWindowsTest(unittest.TestCase):
    def setUp(self):
        self.notepad = plk.Process("notepad")
        rc, self.hwnd = plk.probe("wait", *NOTEPAD, "--visible", "--timeout", "10000")
        self.assertEqual(rc, 0, "Notepad's window did not appear")

    def tearDown(self):
        self.notepad.kill()

    def test_finds_reads_and_writes_a_window(self):
        rc, info = info_of(*NOTEPAD)
        self.assertEqual(rc, 0)
        self.assertEqual([info["hwnd"]], self.hwnd)
        self.assertEqual(info["class"], "Notepad")
        self.assertEqual(info["visible"], "1")
        self.assertEqual(info["message-only"], "0")
        left, top, right, bottom = map(int, info["rect"].split())
        self.assertGreater(right - left, 0)
        self.assertGreater(bottom - top, 0)

        self.assertEqual(plk.probe("find", "--title", info["title"]), (0, self.hwnd))
        self.assertEqual(plk.probe("find", "--title", info["title"].upper())[0], 1, "titles match exactly")
        self.assertEqual(plk.probe("find", "--title-contains", "Notepad", "--pid", info["pid"]), (0, self.hwnd))
        self.assertEqual(plk.probe("find", *NOTEPAD, "--scope", "message")[0], 1)
        rc, handles = plk.probe("list", "--pid", info["pid"])
        self.assertIn(self.hwnd[0], handles)

        text = "Now Playing Ä – ✓"
        self.assertEqual(plk.probe("settext", *NOTEPAD, "--child", "Edit", text), (0, ["1"]))
        self.assertEqual(plk.probe("text", *NOTEPAD, "--child", "Edit"), (0, [text]))
        self.assertEqual(plk.probe("send", *NOTEPAD, "--child", "Edit", "WM_GETTEXTLENGTH"),
                         (0, [str(len(text.encode("utf-16-le")) // 2)]))

        self.assertEqual(plk.probe("post", "--hwnd", self.hwnd[0], "WM_CLOSE")[0], 0)
        self.assertEqual(plk.probe("gone", *NOTEPAD, "--timeout", "5000")[0], 0)
        self.assertEqual(self.notepad.wait(10), 0)


class ProbeMessageBoxTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.script = Path(self.dir.name) / "box.vbs"
        # Yes/No/Cancel with a question icon; the script ends with the button's id.
        self.script.write_text('WScript.Quit MsgBox("Quit iTunes?", 35, "Plektra")\n')

    def tearDown(self):
        self.dir.cleanup()

    def test_reads_the_text_and_presses_each_kind_of_button(self):
        for button, answer in (("IDYES", 6), ("&No", 7), ("cancel", 2)):
            with self.subTest(button=button):
                box = plk.Process("wscript", plk.win_path(self.script))
                try:
                    self.assertEqual(plk.probe("msgbox-text", "--title", "Plektra"), (0, ["Quit iTunes?"]))
                    self.assertEqual(plk.probe("msgbox-press", "--title", "Plektra", "--button", "Maybe")[0], 1)
                    rc, pid = plk.probe("pid", "--class", "#32770", "--title", "Plektra")
                    self.assertEqual(rc, 0)
                    self.assertEqual(plk.probe("msgbox-press", "--title", "Plektra", "--button", button)[0], 0)
                    self.assertEqual(plk.probe("wait-exit", "--pid", pid[0]), (0, [str(answer)]))
                    self.assertEqual(box.wait(10), answer)
                finally:
                    box.kill()


class ProbeClipboardAndUsageTest(unittest.TestCase):
    def test_clipboard_round_trip(self):
        text = "Now Playing Artist – Track From The Album Ä"
        self.assertEqual(plk.probe("clip-set", text)[0], 0)
        self.assertEqual(plk.probe("clip-get"), (0, [text]))

    def test_exit_codes(self):
        cases = [
            (("find", "--title", "No Such Window Anywhere"), 1),
            (("wait", "--title", "No Such Window Anywhere", "--timeout", "100"), 1),
            (("gone", "--title", "No Such Window Anywhere"), 0),
            (("post", "--title", "No Such Window Anywhere", "WM_NULL"), 1),
            (("hotkey-held", "MOD_CONTROL+MOD_ALT+MOD_SHIFT", "0x7E"), 1),
            (("frobnicate",), 2),
            (("find",), 2),
            (("find", "--colour", "red"), 2),
            (("post", "--hwnd", "0x10", "WM_NO_SUCH_MESSAGE"), 2),
            (("wait-exit",), 2),
            (("hotkey-held", "MOD_WIN"), 2),
        ]
        for args, code in cases:
            with self.subTest(args=args):
                rc, lines = plk.probe(*args)
                self.assertEqual(rc, code)
                if code == 1:
                    self.assertEqual(lines, [], "not found is told by the exit code alone")


if __name__ == "__main__":
    unittest.main()
