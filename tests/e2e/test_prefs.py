"""PlektraPrefs driven as a user would: its real sheet found by control ids, boxes typed into,
buttons clicked, key combinations pressed into the capture box with xdotool; config.xml, the Run
key, the message boxes and the agent (the real one, or a stand-in window that reports what it
gets) show what happened."""
import os
import re
import shutil
import subprocess
import unittest
from pathlib import Path

import build_version
import events
import plk
from names import (BM_CLICK, BM_GETCHECK, DIALOG_CLASS, MOD_ALT, MOD_CTRL, MOD_SHIFT, MOD_WIN,  # noqa: F401
                   PSBTN_APPLYNOW, PSBTN_CANCEL, PSBTN_OK, PSM_PRESSBUTTON, PSM_SETCURSEL, SETTINGS_TITLE,
                   OSD_WINDOW, WM_COMMAND, WM_HELP, WM_PASTE, WM_RELOADSETTINGS, WM_SUSPENDHOTKEYS,
                   WM_TESTSETTINGS, agent_window)

PREFS = plk.BIN / "PlektraPrefs.exe"
SHEET = ("--title", SETTINGS_TITLE, "--class", DIALOG_CLASS)
AGENT_WINDOW = agent_window("any")
FIXTURES = Path(__file__).resolve().parent / "fixtures"
# What the stand-in agent window writes for each message it gets: the number, then wParam.
SUSPEND, RESUME = f"{WM_SUSPENDHOTKEYS:#x} 1", f"{WM_SUSPENDHOTKEYS:#x} 0"
RELOAD, TEST_SETTINGS = f"{WM_RELOADSETTINGS:#x} 0", f"{WM_TESTSETTINGS:#x} 0"
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"

IDC_APPLY = 0x3021
CB_SETCURSEL, CB_GETCURSEL, CB_GETCOUNT = 0x014E, 0x0147, 0x0146
LB_SETCURSEL = 0x0186
LB_GETCURSEL = 0x0188
CBN_SELCHANGE, LBN_SELCHANGE = 1, 1
WS_DISABLED = 0x08000000

TABS = ["Display Options", "Album Art Options", "Startup/Shutdown", "Miscellaneous Options", "Hotkeys", "Layout"]
DISPLAY, ALBUM_ART, STARTUP, MISC, HOTKEYS, LAYOUT = range(6)

# Quiet agent: no splash, no update check, no iTunes.
QUIET = {"ShowSplash": 0, "AULevel": 0, "StartiTunesAtStart": 0}


def refused_path():
    return plk.user_dir() / "AppData" / "Local" / "Plektra" / "refused-hotkeys.txt"


def saves():
    """How many saves the tool has logged since the log was cleared."""
    try:
        return plk.prefs_log_path().read_text(errors="replace").count(" prefs: " + events.CONFIG_SAVED + " [")
    except FileNotFoundError:
        return 0


def fixture_bytes(name):
    """A fixture as the tool writes it: byte-order mark and UTF-16LE."""
    return b"\xff\xfe" + (FIXTURES / name).read_bytes().decode("utf-8").encode("utf-16-le")


def run_value():
    rc, out = plk.wine("reg", "query", RUN_KEY, "/v", "Plektra")
    if rc != 0:
        return None
    for line in out.split("\n"):
        if "Plektra" in line and "REG_SZ" in line:
            return line.split("REG_SZ", 1)[1].strip()
    return None


def held(mod, key):
    return plk.probe("hotkey-held", str(mod), str(key))[0] == 0


class AgentStub:
    """A window "Plektra" that records the control messages the tool sends it."""

    def __init__(self):
        self.proc = plk.Process(plk.PROBE, "agent-stub")
        if not plk.wait_until(lambda: "ready" in self.proc.output(), timeout=10):
            raise AssertionError("the agent stand-in did not start")

    def messages(self):
        return [line.strip() for line in self.proc.output().split("\n")[1:] if line.strip()]

    def count(self, message):
        return self.messages().count(message)

    def close(self):
        plk.probe("post", *AGENT_WINDOW, "WM_CLOSE")
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()


class Sheet:
    """The running tool's sheet."""

    def __init__(self, case, exe=PREFS, env=None):
        self.case = case
        self.proc = plk.Process(exe, env=env)
        rc, out = plk.probe("wait", *SHEET, "--visible", "--timeout", "15000")
        case.assertEqual(rc, 0, "the settings sheet did not open")
        self.hwnd = out[0]
        self.pages = {}

    def show(self, tab):
        """Brings a page to the front (creating it the first time); returns its window."""
        rc, _ = plk.probe("send", "--hwnd", self.hwnd, str(PSM_SETCURSEL), str(tab))
        self.case.assertEqual(rc, 0)
        if tab not in self.pages:
            rc, out = plk.probe("find", "--hwnd", self.hwnd, "--child", DIALOG_CLASS, "--child-text", TABS[tab])
            self.case.assertEqual(rc, 0, f"no page {TABS[tab]}")
            self.pages[tab] = out[0]
        return self.pages[tab]

    def control(self, tab, cid):
        return ("--hwnd", self.pages[tab], "--child-id", str(cid))

    def send(self, tab, cid, msg, wparam=0, lparam=0):
        rc, out = plk.probe("send", *self.control(tab, cid), str(msg), str(wparam), str(lparam))
        self.case.assertEqual(rc, 0, f"control {cid}")
        return int(out[0], 0)

    def type(self, tab, cid, text):
        self.case.assertEqual(plk.probe("settext", *self.control(tab, cid), text)[0], 0)

    def text(self, tab, cid):
        rc, out = plk.wine(plk.PROBE, "text", *self.control(tab, cid))
        self.case.assertEqual(rc, 0)
        return out[:-1] if out.endswith("\n") else out

    def click(self, tab, cid):
        self.send(tab, cid, BM_CLICK)

    def click_later(self, tab, cid):
        """Clicks a button that opens a modal box, without waiting for it."""
        self.case.assertEqual(plk.probe("post", *self.control(tab, cid), str(BM_CLICK))[0], 0)

    def checked(self, tab, cid):
        return self.send(tab, cid, BM_GETCHECK) == 1

    def enabled(self, tab, cid):
        rc, out = plk.probe("style", *self.control(tab, cid))
        return not int(out[0], 0) & WS_DISABLED

    def handle(self, tab, cid):
        return plk.probe("find", *self.control(tab, cid))[1][0]

    def select(self, tab, cid, index, setcursel=CB_SETCURSEL, notification=CBN_SELCHANGE):
        """Selects a list entry and tells the page, as a user's choice does."""
        self.send(tab, cid, setcursel, index)
        plk.probe("post", "--hwnd", self.pages[tab], str(WM_COMMAND), str(notification << 16 | cid),
                  self.handle(tab, cid))

    def press(self, button):
        self.case.assertEqual(plk.probe("post", "--hwnd", self.hwnd, str(PSM_PRESSBUTTON), str(button))[0], 0)

    def apply_enabled(self):
        rc, out = plk.probe("style", "--hwnd", self.hwnd, "--child-id", str(IDC_APPLY))
        return rc == 0 and not int(out[0], 0) & WS_DISABLED

    def apply(self, expected_saves):
        self.press(PSBTN_APPLYNOW)
        self.case.assertTrue(plk.wait_until(lambda: saves() >= expected_saves, timeout=10),
                             f"{saves()} saves, {expected_saves} expected")

    def closed(self, timeout=15):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.case.fail("the settings tool did not end")

    def click_into(self, tab, cid):
        """Clicks the control with the mouse, which gives it the keyboard."""
        rc, out = plk.probe("rect", *self.control(tab, cid))
        left, top, right, bottom = map(int, out[0].split())
        subprocess.check_call(["xdotool", "mousemove", str((left + right) // 2), str((top + bottom) // 2),
                               "click", "1"])

    def keys(self, *keys):
        for key in keys:
            subprocess.check_call(["xdotool", "key", key])


def message_box(title, timeout=5000):
    rc, lines = plk.probe("msgbox-text", "--title", title, "--timeout", str(timeout))
    return lines if rc == 0 else None


def answer_box(title, button):
    return plk.probe("msgbox-press", "--title", title, "--button", button)[0] == 0


class PrefsCase(plk.AgentCase):
    settings = QUIET

    def setUp(self):
        for path in (plk.agent_log_path(), plk.prefs_log_path(), refused_path()):
            if path.exists():
                path.unlink()
        super().setUp()
        self.sheets = []
        self.stub = None
        plk.write_config(settings=QUIET)

    def tearDown(self):
        for sheet in self.sheets:
            if sheet.proc.running():
                plk.probe("post", "--hwnd", sheet.hwnd, str(PSM_PRESSBUTTON), str(PSBTN_CANCEL))
                try:
                    sheet.proc.wait(5)
                except subprocess.TimeoutExpired:
                    sheet.proc.kill()
        for title in ("XML Parsing error", "Settings Not Saved", "Test Settings", "Reset Key Bindings"):
            if plk.probe("find", "--title", title)[0] == 0:
                answer_box(title, "IDOK")
        if self.stub is not None:
            self.stub.close()
        super().tearDown()
        plk.wine("reg", "delete", RUN_KEY, "/v", "Plektra", "/f")

    def open_sheet(self, exe=PREFS, env=None):
        sheet = Sheet(self, exe, env)
        self.sheets.append(sheet)
        return sheet

    def start_stub(self):
        self.stub = AgentStub()
        return self.stub

    def start_agent(self, settings=None, hotkeys=None):
        super().start_agent(settings, hotkeys)
        # Running its message loop with its hotkeys registered.
        self.assertEqual(plk.probe("send", *AGENT_WINDOW, "WM_NULL", "--timeout", "10000")[0], 0)
        self.assertTrue(plk.wait_until(lambda: held(MOD_WIN, 0x50), timeout=5), "the agent has no hotkeys")


class ApplyProtocolTest(PrefsCase):
    def test_ok_saves_once_for_each_page_shown_and_the_agent_reloads_each_time(self):
        stub = self.start_stub()
        for shown, pages in ((1, [DISPLAY]), (6, range(6))):
            with self.subTest(pages_shown=shown):
                before, earlier = saves(), len(stub.messages())
                sheet = self.open_sheet()
                # The agent let go of its hotkeys before the sheet showed.
                self.assertEqual(stub.messages()[earlier:], [SUSPEND])
                for tab in pages:
                    sheet.show(tab)
                sheet.press(PSBTN_OK)
                self.assertEqual(sheet.closed(), 0)
                self.assertEqual(saves() - before, shown)
                self.assertEqual(stub.messages()[earlier:], [SUSPEND] + [RELOAD] * shown + [RESUME])

    def test_apply_then_change_then_cancel_keeps_what_was_applied(self):
        sheet = self.open_sheet()
        sheet.show(DISPLAY)
        self.assertFalse(sheet.apply_enabled())
        sheet.type(DISPLAY, 1064, "20")
        self.assertTrue(sheet.apply_enabled(), "a change did not enable Apply")
        sheet.apply(1)
        applied = plk.config_path().read_bytes()
        self.assertIn('<OSDHoriz value="20"/>', plk.read_config())
        sheet.type(DISPLAY, 1064, "70")
        sheet.press(PSBTN_CANCEL)
        self.assertEqual(sheet.closed(), 0)
        self.assertEqual(plk.config_path().read_bytes(), applied)

    def test_without_an_agent_the_tool_saves_and_test_settings_says_it_needs_one(self):
        sheet = self.open_sheet()
        sheet.show(DISPLAY)
        sheet.click_later(DISPLAY, 1058)
        self.assertEqual(message_box("Test Settings"), ["You must have Plektra running to test settings."])
        self.assertTrue(answer_box("Test Settings", "IDOK"))
        sheet.type(DISPLAY, 1092, "33")
        sheet.press(PSBTN_OK)
        self.assertEqual(sheet.closed(), 0)
        self.assertIn('<OSDAlpha value="33"/>', plk.read_config())

    def test_test_settings_asks_the_agent_and_saves_nothing(self):
        stub = self.start_stub()
        sheet = self.open_sheet()
        sheet.show(DISPLAY)
        sheet.type(DISPLAY, 1092, "33")
        sheet.click(DISPLAY, 1058)
        self.assertTrue(plk.wait_until(lambda: TEST_SETTINGS in stub.messages(), timeout=5))
        self.assertIsNone(message_box("Test Settings", timeout=300))
        self.assertEqual(saves(), 0)

    def test_a_second_start_ends_at_once_and_leaves_the_first_alone(self):
        stub = self.start_stub()
        self.open_sheet()
        rc, _ = plk.wine(PREFS, timeout=20)
        self.assertEqual(rc, 0)
        self.assertEqual(len(plk.probe("list", *SHEET)[1]), 1)
        self.assertEqual(stub.messages(), [SUSPEND])


class ProgramFilesTest(unittest.TestCase):
    def test_both_programs_are_per_monitor_dpi_aware_and_the_tool_carries_its_version(self):
        for exe in (PREFS, plk.AGENT):
            with self.subTest(exe.name):
                data = exe.read_bytes()
                self.assertIn(b"<dpiAwareness", data)
                self.assertIn(b"PerMonitorV2", data)
                self.assertIn(b"Microsoft.Windows.Common-Controls", data)
        self.assertIn(build_version.QUAD.encode("utf-16-le"), PREFS.read_bytes())


class HelpTest(PrefsCase):
    def test_f1_opens_the_page_topic_of_the_help_file_beside_the_tool(self):
        # HTML Help's own trace names the address each request opens.
        sheet = self.open_sheet(env={"WINEDEBUG": "+htmlhelp"})
        chm = plk.win_path(PREFS.parent / "plektra.chm").lower()
        for tab, cid, topic in ((DISPLAY, 1064, "display.htm"), (HOTKEYS, 1054, "hotkeys.htm")):
            with self.subTest(page=TABS[tab]):
                sheet.show(tab)
                sheet.click_into(tab, cid)
                sheet.keys("F1")
                rc, found = plk.probe("wait", "--class", "HH Parent", "--title", "Plektra Help", "--timeout", "10000")
                self.assertEqual(rc, 0, "no help window")
                self.assertEqual(plk.probe("pid", "--hwnd", found[0])[1], plk.probe("pid", "--hwnd", sheet.hwnd)[1])
                wanted = f"{chm}::/{topic}>main"
                self.assertTrue(plk.wait_until(lambda: wanted in self.help_requests(sheet), timeout=5),
                                self.help_requests(sheet))
                if tab == DISPLAY:  # out of the way of the next page's controls
                    plk.probe("post", "--hwnd", found[0], "WM_CLOSE")
                    self.assertEqual(plk.probe("gone", "--class", "HH Parent", "--timeout", "3000")[0], 0)
        self.assertFalse([r for r in self.help_requests(sheet) if r.count(".chm") != 1], self.help_requests(sheet))
        sheet.press(PSBTN_CANCEL)
        self.assertEqual(sheet.closed(), 0)
        self.assertEqual(plk.probe("gone", "--class", "HH Parent", "--timeout", "3000")[0], 0)

    @staticmethod
    def help_requests(sheet):
        """The files HtmlHelpW was asked to open, as HTML Help traced them (lower case)."""
        return [m.replace("\\\\", "\\").lower()
                for m in re.findall(r'HtmlHelpW ?\([^,]*, L"([^"]*)"', sheet.proc.output())]


class PagesTest(PrefsCase):
    # What the custom fixture shows on each page: (tab, id, text) for boxes, (tab, id, bool) for
    # check boxes.
    LOADED = [
        (DISPLAY, 1064, "35"), (DISPLAY, 1063, "65"), (DISPLAY, 1052, "7"), (DISPLAY, 1105, "900"),
        (DISPLAY, 1118, "4"), (DISPLAY, 1092, "40"), (DISPLAY, 1102, True), (DISPLAY, 1014, True),
        (DISPLAY, 1112, True), (DISPLAY, 1121, True), (DISPLAY, 1115, True), (DISPLAY, 1122, False),
        (DISPLAY, 1116, True), (DISPLAY, 1095, False),
        (ALBUM_ART, 1089, True), (ALBUM_ART, 1099, True), (ALBUM_ART, 1098, False), (ALBUM_ART, 1096, "60"),
        (ALBUM_ART, 1090, "160"), (ALBUM_ART, 1101, "321"),
        (STARTUP, 1025, False), (STARTUP, 1022, False), (STARTUP, 1016, True), (STARTUP, 1017, False),
        (STARTUP, 1120, False),
        (MISC, 1018, "7"), (MISC, 1051, True), (MISC, 1111, False), (MISC, 1094, "%artist% & <%track%>"),
        (MISC, 1113, "\"%track%\" by %artist%"), (MISC, 1114, False), (MISC, 1123, True),
        (MISC, 1095, "Road Trip"), (MISC, 1122, True),
        (LAYOUT, 1085, "%artist%\n%track% & <%album%>\n\"%rating%\""),  # the probe gives lines as LF
    ]

    def assert_page(self, sheet, expectations):
        for tab, cid, expected in expectations:
            with self.subTest(page=TABS[tab], control=cid):
                if isinstance(expected, bool):
                    self.assertEqual(sheet.checked(tab, cid), expected)
                else:
                    self.assertEqual(sheet.text(tab, cid), expected)

    def test_every_page_loads_the_file_and_saves_it_back_byte_for_byte(self):
        plk.config_path().write_bytes(fixture_bytes("prefs-custom.xml"))
        sheet = self.open_sheet()
        for tab in range(6):
            sheet.show(tab)
        self.assert_page(sheet, self.LOADED)
        self.assertEqual(sheet.send(DISPLAY, 1119, CB_GETCURSEL), 0)
        self.assertEqual(sheet.send(DISPLAY, 1124, CB_GETCURSEL), 2)
        self.assertFalse(sheet.enabled(DISPLAY, 1052), "the display time is editable while the OSD stays up")
        self.assertFalse(sheet.enabled(ALBUM_ART, 1096))
        self.assertTrue(sheet.enabled(ALBUM_ART, 1101))
        self.assertTrue(sheet.enabled(STARTUP, 1017))
        sheet.press(PSBTN_OK)
        self.assertEqual(sheet.closed(), 0)
        self.assertEqual(saves(), 6)
        self.assertEqual(plk.config_path().read_bytes(), fixture_bytes("prefs-custom.xml"))

    def test_every_control_edits_its_field_with_the_ranges_of_its_page(self):
        plk.config_path().write_bytes(fixture_bytes("prefs-custom.xml"))
        sheet = self.open_sheet()
        sheet.show(DISPLAY)
        for cid, text in ((1064, "33"), (1063, "150"), (1052, "25"), (1105, "2500"), (1118, "x"), (1092, "0")):
            sheet.type(DISPLAY, cid, text)
        for cid in (1102, 1112, 1121, 1115, 1122, 1116, 1095):
            sheet.click(DISPLAY, cid)
        self.assertFalse(sheet.enabled(DISPLAY, 1105), "the width box follows \"Restrict OSD to\"")
        self.assertFalse(sheet.enabled(DISPLAY, 1014))
        self.assertTrue(sheet.enabled(DISPLAY, 1052), "the display time follows \"Always show OSD\"")
        self.assertFalse(sheet.enabled(DISPLAY, 1118), "the border width follows \"Use border\"")
        self.assertFalse(sheet.enabled(DISPLAY, 1117))
        sheet.select(DISPLAY, 1124, 0)

        # Leaving the page writes the values back in range.
        sheet.show(ALBUM_ART)
        self.assertEqual([sheet.text(DISPLAY, cid) for cid in (1063, 1052, 1105, 1118)], ["100", "10", "2000", "0"])
        sheet.click(ALBUM_ART, 1098)
        self.assertFalse(sheet.checked(ALBUM_ART, 1099))
        self.assertTrue(sheet.enabled(ALBUM_ART, 1096) and sheet.enabled(ALBUM_ART, 1090))
        self.assertFalse(sheet.enabled(ALBUM_ART, 1101))
        for cid, text in ((1096, "0"), (1090, "250"), (1101, "0")):
            sheet.type(ALBUM_ART, cid, text)
        sheet.click(ALBUM_ART, 1089)
        self.assertEqual([sheet.enabled(ALBUM_ART, cid) for cid in (1098, 1099, 1100, 1096, 1090, 1101)], [False] * 6)

        sheet.show(STARTUP)
        for cid in (1017, 1022, 1120):
            sheet.click(STARTUP, cid)
        sheet.click(STARTUP, 1016)
        self.assertFalse(sheet.enabled(STARTUP, 1017), "the prompt follows \"Quit iTunes on exit\"")

        sheet.show(MISC)
        sheet.type(MISC, 1018, "40")
        sheet.type(MISC, 1094, "%track%")
        sheet.type(MISC, 1113, "x" * 70)
        sheet.type(MISC, 1095, "Party & <Co>")
        for cid in (1111, 1114, 1123, 1122):
            sheet.click(MISC, cid)

        sheet.show(LAYOUT)
        sheet.type(LAYOUT, 1085, "one\r\ntwo & three\r\n<four>")
        sheet.show(MISC)
        self.assertEqual(sheet.text(MISC, 1018), "25")
        self.assertEqual(sheet.text(MISC, 1113), "x" * 62)

        sheet.press(PSBTN_OK)
        self.assertEqual(sheet.closed(), 0)
        self.assertEqual(plk.config_path().read_bytes(), fixture_bytes("prefs-edited.xml"))

    def test_hiding_the_tray_icon_is_explained_on_every_apply(self):
        sheet = self.open_sheet()
        sheet.show(MISC)
        sheet.click(MISC, 1051)
        for applied in (1, 2):
            if applied == 2:
                sheet.click(MISC, 1111)  # a change enables Apply again
            sheet.press(PSBTN_APPLYNOW)
            lines = message_box("Settings Change")
            self.assertIsNotNone(lines, f"no explanation at apply {applied}")
            self.assertIn("Plektra will no longer show up in the system tray.", " ".join(lines))
            self.assertTrue(answer_box("Settings Change", "IDOK"))
            # The display page, shown first, saves too.
            self.assertTrue(plk.wait_until(lambda: saves() == 2 * applied, timeout=5), f"{saves()} saves at apply {applied}")
        self.assertIn('<ShowInTray value="0"/>', plk.read_config())

    def test_start_with_windows_writes_the_quoted_agent_path_and_takes_it_away(self):
        # A copy of the tool in a folder with blanks: the agent's path must come quoted.
        folder = plk.PREFIX / "drive_c" / "Program Files" / "Plektra Test"
        folder.mkdir(parents=True, exist_ok=True)
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        shutil.copy(PREFS, folder / "PlektraPrefs.exe")
        sheet = self.open_sheet(folder / "PlektraPrefs.exe")
        sheet.show(STARTUP)
        sheet.click(STARTUP, 1025)
        sheet.apply(1)
        # The Run key is written after config.xml.
        agent = r'"C:\Program Files\Plektra Test\PlektraAgent.exe"'
        self.assertTrue(plk.wait_until(lambda: run_value() == agent, timeout=5), run_value())
        sheet.click(STARTUP, 1025)
        sheet.apply(2)
        self.assertTrue(plk.wait_until(lambda: run_value() is None, timeout=5), run_value())
        sheet.click(STARTUP, 1022)  # another change; the box stays clear
        sheet.apply(3)
        self.assertIsNone(run_value())
        self.assertIn('<StartWithWindows value="0"/>', plk.read_config())


class FontChooserTest(PrefsCase):
    FACE_BOX, SIZE_BOX = 0x470, 0x472  # the chooser's own face and size boxes

    def test_a_face_that_is_not_installed_opens_at_the_face_the_display_uses_in_its_size(self):
        plk.write_config(settings={**QUIET, "OSDFontFace": "No Such Face", "OSDFontPoint": 20})
        sheet = self.open_sheet()
        sheet.show(DISPLAY)
        sheet.click_later(DISPLAY, 1067)
        rc, found = plk.probe("wait", "--title", "Font", "--class", DIALOG_CLASS, "--visible", "--timeout", "10000")
        self.assertEqual(rc, 0, "no font chooser")
        try:
            def box(cid):
                return plk.wine(plk.PROBE, "text", "--hwnd", found[0], "--child-id", str(cid))[1].strip()
            self.assertTrue(plk.wait_until(lambda: box(self.FACE_BOX) == "Microsoft Sans Serif", timeout=3),
                            box(self.FACE_BOX))
            self.assertEqual(box(self.SIZE_BOX), "20")
        finally:
            plk.probe("send", "--hwnd", found[0], "--child-id", "2", str(BM_CLICK))
        self.assertEqual(plk.probe("gone", "--title", "Font", "--timeout", "3000")[0], 0)
        sheet.press(PSBTN_CANCEL)
        self.assertEqual(sheet.closed(), 0)


class HotkeysPageTest(PrefsCase):
    CAPTURE, COMMANDS, DEFAULTS, CONFLICT, TAKE_OVER = 1110, 1054, 1058, 1131, 1132

    def open_hotkeys(self):
        sheet = self.open_sheet()
        sheet.show(HOTKEYS)
        return sheet

    def choose(self, sheet, position):
        sheet.select(HOTKEYS, self.COMMANDS, position, LB_SETCURSEL, LBN_SELCHANGE)

    def shows(self, sheet, text, timeout=3):
        return plk.wait_until(lambda: sheet.text(HOTKEYS, self.CAPTURE) == text, timeout=timeout)

    def test_hotkeys_are_released_while_the_sheet_is_open_and_new_ones_work_after(self):
        self.start_agent()
        sheet = self.open_hotkeys()
        self.assertFalse(held(MOD_WIN, 0x50), "the agent kept its hotkeys while the sheet is open")
        self.choose(sheet, 0)  # Play/Pause
        self.assertTrue(self.shows(sheet, "Win + P"))
        sheet.click_into(HOTKEYS, self.CAPTURE)
        sheet.keys("ctrl+super+k")
        self.assertTrue(self.shows(sheet, "Win + Ctrl + K"))
        # OK without moving the selection still keeps the capture.
        sheet.press(PSBTN_OK)
        self.assertEqual(sheet.closed(), 0)
        self.assertTrue(plk.wait_until(lambda: held(MOD_WIN | MOD_CTRL, 0x4B), timeout=5),
                        "the new binding was not registered after the sheet closed")
        self.assertFalse(held(MOD_WIN, 0x50))
        self.assertTrue(held(MOD_WIN, 0x27), "the other bindings did not come back")

    def test_apply_and_test_settings_leave_the_hotkeys_released_until_the_sheet_closes(self):
        self.start_agent()
        log = plk.AgentLog()
        sheet = self.open_hotkeys()
        self.choose(sheet, 32)  # Tag, no hotkey
        sheet.click_into(HOTKEYS, self.CAPTURE)
        sheet.keys("ctrl+alt+k")
        self.assertTrue(self.shows(sheet, "Ctrl + Alt + K"))
        sheet.apply(1)
        self.assertTrue(log.wait_named(events.SETTINGS_RELOADED_HOTKEYS_RELEASED))
        sheet.show(DISPLAY)
        sheet.click(DISPLAY, 1058)  # Test Settings
        self.assertTrue(plk.wait_until(lambda: len(log.named(events.SETTINGS_RELOADED_HOTKEYS_RELEASED)) == 2, timeout=5))
        # Win+P and Win+Q, the agent's Play/Pause and Quit, still land in the capture box.
        sheet.show(HOTKEYS)
        self.choose(sheet, 33)
        for keys, text in (("super+p", "Win + P"), ("super+q", "Win + Q")):
            with self.subTest(keys):
                sheet.click_into(HOTKEYS, self.CAPTURE)
                sheet.keys(keys)
                self.assertTrue(self.shows(sheet, text), sheet.text(HOTKEYS, self.CAPTURE))
        self.assertFalse(held(MOD_CTRL | MOD_ALT, 0x4B))
        self.assertTrue(self.agent.running(), "Win+Q reached the agent")
        sheet.press(PSBTN_CANCEL)
        self.assertEqual(sheet.closed(), 0)
        self.assertTrue(plk.wait_until(lambda: held(MOD_CTRL | MOD_ALT, 0x4B), timeout=5),
                        "the applied binding was not registered after the sheet closed")
        self.assertTrue(held(MOD_WIN, 0x50))
        # Each program wrote its own log, whole lines only.
        self.assertEqual(saves(), 2)  # one Apply, two pages shown
        agent_lines = plk.agent_log_path().read_text(errors="replace").splitlines()
        self.assertFalse([line for line in agent_lines if " prefs: " in line], agent_lines)
        for line in agent_lines + plk.prefs_log_path().read_text(errors="replace").splitlines():
            # Every entry is an event: its name, its level and, last, its place.
            self.assertRegex(line, r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} [a-z]+: [a-z0-9]+(-[a-z0-9]+)* "
                                   r"\[(info|warning|error)\].* \(at [a-z]+/[\w/.-]+:\d+\)$")

    def test_the_capture_box_takes_key_presses_only(self):
        self.start_stub()
        sheet = self.open_hotkeys()
        self.choose(sheet, 0)  # Play/Pause
        self.assertTrue(self.shows(sheet, "Win + P"))
        self.assertEqual(plk.probe("clip-set", "pasted text")[0], 0)
        # A right click, then P (an edit menu's Paste): with no menu, P is a key press like any.
        sheet.click_into(HOTKEYS, self.CAPTURE)
        subprocess.check_call(["xdotool", "click", "3"])
        sheet.keys("p")
        self.assertTrue(self.shows(sheet, "None"), sheet.text(HOTKEYS, self.CAPTURE))
        sheet.send(HOTKEYS, self.CAPTURE, WM_PASTE)
        self.assertEqual(sheet.text(HOTKEYS, self.CAPTURE), "None")

    def test_key_presses_in_the_capture_box(self):
        self.start_stub()
        sheet = self.open_hotkeys()
        self.choose(sheet, 32)  # Tag, no hotkey
        self.assertTrue(self.shows(sheet, "None"))
        sheet.click_into(HOTKEYS, self.CAPTURE)
        cases = [
            ("a letter alone", ["k"], "None"),
            ("Ctrl + Alt + K", ["ctrl+alt+k"], "Ctrl + Alt + K"),
            ("Backspace clears", ["BackSpace"], "None"),
            ("Alt with a letter is a system key", ["alt+k"], "None"),
            ("a media key alone", ["XF86AudioPlay"], "Play / pause (MM)"),
            ("Shift alone after a capture clears it", ["super+p", "shift"], "None"),
            ("Tab and Enter are keys too", ["ctrl+Tab"], "None"),
            ("function keys", ["shift+F7"], "Shift + F7"),
        ]
        for name, keys, text in cases:
            with self.subTest(name):
                sheet.keys(*keys)
                self.assertTrue(self.shows(sheet, text), sheet.text(HOTKEYS, self.CAPTURE))

    def test_a_combination_taken_by_another_command_or_refused_by_the_system_is_shown(self):
        refused_path().parent.mkdir(parents=True, exist_ok=True)
        refused_path().write_text("0 75 3\tPlay/Pause\tCtrl + Alt + K\tused by another program\n")
        self.start_stub()
        sheet = self.open_hotkeys()
        self.choose(sheet, 32)  # Tag
        sheet.click_into(HOTKEYS, self.CAPTURE)
        note = lambda: sheet.text(HOTKEYS, self.CONFLICT)
        # Win + S: Toggle Shuffle's, and Windows' own, left to Windows while the box is clear.
        sheet.keys("super+s")
        self.assertTrue(plk.wait_until(lambda: note() == 'Also bound to "Toggle Shuffle".\nRefused: Windows\' search. '
                                       'Check "Take over Windows shortcuts" to use it.', timeout=3), note())
        sheet.keys("ctrl+alt+k")
        self.assertTrue(plk.wait_until(
            lambda: note() == "Used by another program: Plektra cannot have it; choose other keys.", timeout=3), note())
        self.assertTrue(sheet.apply_enabled(), "a new binding did not enable Apply")
        sheet.apply(1)
        self.assertIn('<Tag mod="3" key="75"/>', plk.read_config())

    def rows(self, sheet):
        rc, out = plk.probe("list-items", *sheet.control(HOTKEYS, self.COMMANDS))
        self.assertEqual(rc, 0)
        return out

    def test_the_list_marks_what_windows_holds_and_what_another_program_holds(self):
        refused_path().parent.mkdir(parents=True, exist_ok=True)
        refused_path().write_text("2 39 8\tNext Track\tWin + Right\ttaken over from Windows\n"
                                  "0 80 8\tPlay/Pause\tWin + P\theld by Windows\n"
                                  "3 80 3\tShow Current\tCtrl + Alt + P\tused by another program\n")
        plk.write_config(settings={**QUIET, "TakeOverShortcuts": 1}, hotkeys={"ShowCurrent": (3, 0x50)})
        self.start_stub()
        sheet = self.open_hotkeys()
        rows = self.rows(sheet)
        # Every command, in the order of its id.
        self.assertEqual([row.split("\t")[0] for row in rows], [c.name for c in plk.COMMANDS])
        self.assertEqual(rows[plk.COMMAND["PlayPause"].id], "Play/Pause\tWin + P (taken over from Windows)")
        self.assertEqual(rows[plk.COMMAND["NextTrack"].id], "Next Track\tWin + Right (taken over from Windows)")
        self.assertEqual(rows[plk.COMMAND["ShowCurrent"].id], "Show Current\tCtrl + Alt + P (used by another program)")
        self.assertEqual(rows[plk.COMMAND["ShowSettings"].id], "Show Settings\tWin + Ctrl + Shift + S")
        self.assertEqual(rows[plk.COMMAND["QuickPlaylist"].id], "Quick Playlist\tNone")
        self.assertTrue(sheet.checked(HOTKEYS, self.TAKE_OVER))

        self.choose(sheet, 2)
        self.assertTrue(plk.wait_until(lambda: sheet.text(HOTKEYS, self.CONFLICT) ==
                                       "Taken over from Windows: Windows' snap window right, Plektra's while it runs."),
                        sheet.text(HOTKEYS, self.CONFLICT))
        # Cleared, Windows' own are refused, in the note and the list; another program's stays its own.
        sheet.click(HOTKEYS, self.TAKE_OVER)
        self.assertEqual(sheet.text(HOTKEYS, self.CONFLICT),
                         'Refused: Windows\' snap window right. Check "Take over Windows shortcuts" to use it.')
        self.assertEqual(self.rows(sheet)[:4], ["Play/Pause\tWin + P (refused)", "Previous Track\tWin + Left",
                                                "Next Track\tWin + Right (refused)",
                                                "Show Current\tCtrl + Alt + P (used by another program)"])

        # The row follows the capture box at once, before the selection moves on.
        sheet.click_into(HOTKEYS, self.CAPTURE)
        sheet.keys("ctrl+super+k")
        self.assertTrue(plk.wait_until(lambda: self.rows(sheet)[2] == "Next Track\tWin + Ctrl + K"), self.rows(sheet))
        self.assertEqual(self.send_selection(sheet), 2)
        sheet.press(PSBTN_OK)
        self.assertEqual(sheet.closed(), 0)
        text = plk.read_config()
        self.assertIn('<TakeOverShortcuts value="0"/>', text)
        self.assertIn('<NextTrack mod="10" key="75"/>', text)

    def send_selection(self, sheet):
        return sheet.send(HOTKEYS, self.COMMANDS, LB_GETCURSEL)

    def test_defaults_asks_first_and_no_changes_nothing(self):
        plk.write_config(settings=QUIET, hotkeys={"PlayPause": (MOD_WIN | MOD_CTRL, 0x4B), "Tag": (MOD_ALT | MOD_CTRL, 0x54)})
        sheet = self.open_hotkeys()
        sheet.click_later(HOTKEYS, self.DEFAULTS)
        self.assertEqual(message_box("Reset Key Bindings"),
                         ["Are you sure you wish to reset all key bindings to their default values?"])
        self.assertTrue(answer_box("Reset Key Bindings", "IDNO"))
        self.choose(sheet, 0)
        self.assertTrue(self.shows(sheet, "Win + Ctrl + K"), "No changed the bindings")
        self.assertFalse(sheet.apply_enabled())
        sheet.click_later(HOTKEYS, self.DEFAULTS)
        self.assertIsNotNone(message_box("Reset Key Bindings"))
        self.assertTrue(answer_box("Reset Key Bindings", "IDYES"))
        self.assertTrue(plk.wait_until(sheet.apply_enabled, timeout=5), "Defaults did not enable Apply")
        self.choose(sheet, 25)
        self.assertTrue(self.shows(sheet, "Win + Ctrl + Shift + S"))
        sheet.press(PSBTN_OK)
        self.assertEqual(sheet.closed(), 0)
        text = plk.read_config()
        self.assertIn('<PlayPause mod="8" key="80"/>', text)
        self.assertIn('<Tag mod="0" key="0"/>', text)


class SaveFailureTest(PrefsCase):
    def hold(self):
        holder = plk.Process(plk.PROBE, "hold-file", plk.win_path(plk.config_path()), "--timeout", "20000")
        self.assertTrue(plk.wait_until(lambda: "held" in holder.output(), timeout=10))
        return holder.kill

    def hold_exclusive(self):
        holder = plk.Process(plk.PROBE, "hold-file", plk.win_path(plk.config_path()), "--exclusive",
                             "--timeout", "20000")
        self.assertTrue(plk.wait_until(lambda: "held" in holder.output(), timeout=10))
        return holder.kill

    def read_only(self):
        plk.config_path().chmod(0o444)  # Wine's read-only attribute
        return lambda: plk.config_path().chmod(0o644)

    def disk_full(self):
        temporary = plk.config_path().with_name("config.xml.tmp")
        os.symlink("/dev/full", temporary)
        return lambda: temporary.unlink(missing_ok=True)

    def blocked(self):
        temporary = plk.config_path().with_name("config.xml.tmp")
        temporary.mkdir()
        return temporary.rmdir

    def test_a_failed_save_is_reported_keeps_the_old_file_and_the_sheet(self):
        # Wine reports a target held without delete sharing as access denied, Windows as a
        # sharing violation.
        cases = [("held open by another program", self.hold, ("access denied", "sharing violation")),
                 ("held without any sharing, as a backup tool does", self.hold_exclusive,
                  ("sharing violation", "being used by another process")),
                 ("made read-only", self.read_only, ("access denied",)),
                 ("disk full", self.disk_full, ("disk full",)),
                 ("the replacement cannot be made", self.blocked, ("access denied",))]
        for name, make_failure, reasons in cases:
            with self.subTest(name):
                try:
                    self.fail_one_save(make_failure, reasons)
                finally:
                    self.tearDown()
                    self.sheets, self.stub = [], None

    def fail_one_save(self, make_failure, reasons):
        plk.write_config(settings=QUIET)
        before = plk.config_path().read_bytes()
        stub = self.start_stub()
        sheet = self.open_sheet()
        sheet.show(DISPLAY)
        sheet.type(DISPLAY, 1064, "20")
        undo = make_failure()
        prefs_log = plk.AgentLog(plk.prefs_log_path())
        try:
            sheet.press(PSBTN_OK)
            lines = message_box("Settings Not Saved", timeout=10000)
            self.assertIsNotNone(lines, "the failure was not reported")
            text = " ".join(lines)
            self.assertIn("Your settings were not saved", text)
            self.assertTrue(any(reason in text.lower() for reason in reasons), text)
            self.assertTrue(answer_box("Settings Not Saved", "IDOK"))
            self.assertTrue(prefs_log.wait_named(events.SETTINGS_NOT_SAVED), prefs_log.entries())
            self.assertEqual(plk.probe("send", "--hwnd", sheet.hwnd, "WM_NULL", "--timeout", "2000")[0], 0,
                             "the sheet closed on a failed save")
            self.assertTrue(sheet.proc.running(), "the sheet closed on a failed save")
            self.assertEqual(plk.config_path().read_bytes(), before)
            self.assertNotIn(RELOAD, stub.messages())
        finally:
            undo()
        # What was typed is still there: the next OK saves it.
        sheet.press(PSBTN_OK)
        self.assertEqual(sheet.closed(), 0)
        self.assertIn('<OSDHoriz value="20"/>', plk.read_config())
        self.assertEqual(stub.messages()[-2:], [RELOAD, RESUME])

    def test_a_failed_save_leaves_the_agent_its_hotkeys(self):
        self.start_agent()
        sheet = self.open_sheet()
        self.assertFalse(held(MOD_WIN, 0x50))
        sheet.show(DISPLAY)
        sheet.type(DISPLAY, 1064, "20")
        undo = self.read_only()
        try:
            sheet.press(PSBTN_APPLYNOW)
            self.assertIsNotNone(message_box("Settings Not Saved", timeout=10000))
            self.assertTrue(answer_box("Settings Not Saved", "IDOK"))
        finally:
            undo()
        sheet.press(PSBTN_CANCEL)
        self.assertEqual(sheet.closed(), 0)
        self.assertTrue(plk.wait_until(lambda: held(MOD_WIN, 0x50), timeout=5), "the agent has no hotkeys")

    def test_a_file_deleted_while_the_sheet_is_open_is_saved_again(self):
        sheet = self.open_sheet()
        sheet.show(DISPLAY)
        sheet.type(DISPLAY, 1064, "20")
        plk.config_path().unlink()
        sheet.press(PSBTN_OK)
        self.assertEqual(sheet.closed(), 0)
        text = plk.read_config()
        self.assertIn('<plk rawversion="39" prettyversion="0.39">', text)
        self.assertIn('<OSDHoriz value="20"/>', text)

    def test_a_file_broken_while_the_sheet_is_open_ends_the_tool_after_giving_back_the_hotkeys(self):
        stub = self.start_stub()
        sheet = self.open_sheet()
        plk.write_config_text("<notplk/>")
        sheet.press(PSBTN_APPLYNOW)
        lines = message_box("XML Parsing error", timeout=10000)
        self.assertIsNotNone(lines)
        self.assertIn("Error: First Tag not found", " ".join(lines))
        # Given back before the box, which may wait long for its answer.
        self.assertEqual(stub.messages(), [SUSPEND, RESUME])
        self.assertTrue(answer_box("XML Parsing error", "IDOK"))
        self.assertEqual(sheet.closed(), 255)
        self.assertEqual(stub.messages(), [SUSPEND, RESUME])


IDC_FONT, IDC_BKCOLOR, IDC_ALPHA, IDC_DISPLAYPICTURE = 1067, 1065, 1092, 1125
STM_GETIMAGE, IMAGE_BITMAP, WM_DPICHANGED = 0x173, 0, 0x2E0
# The system's colour and font choosers: the red, green and blue boxes; the size box.
COLOR_RED, COLOR_GREEN, COLOR_BLUE, FONT_SIZE = 706, 707, 708, 1138


def screen_area(rect):
    """The screen's pixels inside RECT (left, top, right, bottom), as the compositor shows them:
    (width, height, [(r, g, b), ...] row by row)."""
    left, top, right, bottom = rect
    width, height = right - left, bottom - top
    shot = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "-depth", "8",
                           "rgb:-"], capture_output=True, check=True).stdout
    pixels = [tuple(shot[i:i + 3]) for i in range(0, width * height * 3, 3)]
    return width, height, pixels


def near(pixel, colour, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


class DisplayPreviewTest(PrefsCase):
    """The display pages' picture shows the display as the page's unsaved values make it."""

    BLUE, RED, WHITE, GREY = (0, 0, 255), (255, 0, 0), (255, 255, 255), (128, 128, 128)

    def picture(self, sheet, tab):
        rc, out = plk.probe("rect", *sheet.control(tab, IDC_DISPLAYPICTURE))
        self.assertEqual(rc, 0, "the page has no picture of the display")
        return screen_area(tuple(map(int, out[0].split())))

    def panel(self, sheet, tab, colour):
        """The bounding box (width, height) of the pixels of COLOUR in the page's picture, and
        how many there are."""
        width, _, pixels = self.picture(sheet, tab)
        found = [(i % width, i // width) for i, p in enumerate(pixels) if near(p, colour)]
        if not found:
            return (0, 0), 0
        xs, ys = [x for x, _ in found], [y for _, y in found]
        return (max(xs) - min(xs) + 1, max(ys) - min(ys) + 1), len(found)

    def wait_panel(self, sheet, tab, colour, check):
        """Waits until the panel of COLOUR satisfies CHECK (the picture is drawn again at once,
        but the screen follows the compositor); returns it."""
        box = plk.wait_until(lambda: (lambda b: b if check(b) else None)(self.panel(sheet, tab, colour)), timeout=5)
        self.assertTrue(box, f"the picture shows {self.panel(sheet, tab, colour)} of {colour}")
        return box

    def choose(self, sheet, button, title, boxes):
        """Opens a system chooser from the Display page, fills its boxes and presses OK."""
        sheet.click_later(DISPLAY, button)
        rc, out = plk.probe("wait", "--title", title, "--visible", "--timeout", "5000")
        self.assertEqual(rc, 0, f"no {title} chooser")
        for cid, text in boxes:
            if cid == FONT_SIZE:
                # Typing into the size box clears the list's selection, which would win over the text.
                self.assertEqual(plk.probe("send", "--hwnd", out[0], "--child-id", str(cid), "0x14E", "0xFFFFFFFF")[0], 0)
            self.assertEqual(plk.probe("settext", "--hwnd", out[0], "--child-id", str(cid), text)[0], 0)
        self.assertTrue(answer_box(title, "IDOK"))
        self.assertEqual(plk.probe("gone", "--title", title, "--timeout", "5000")[0], 0)

    def test_colour_font_and_transparency_show_before_any_save(self):
        plk.write_config(settings={**QUIET, "OSDFormat": "%track%", "OSDBkColorRef": 0xFF0000, "OSDColorRef": 0xFFFFFF,
                                   "OSDUseBorder": 0, "OSDAlpha": 0, "OSDFontPoint": 12, "OSDShowArt": 0})
        saved = plk.config_path().read_bytes()
        sheet = self.open_sheet()
        sheet.show(DISPLAY)
        (w12, h12), blue = self.wait_panel(sheet, DISPLAY, self.BLUE, lambda b: b[1] > 50)
        self.assertEqual(self.panel(sheet, DISPLAY, self.RED)[1], 0)
        # The sample track's name, in white on the panel.
        self.assertGreater(self.panel(sheet, DISPLAY, self.WHITE)[1], 20)

        # A new background colour: the panel turns red at once.
        self.choose(sheet, IDC_BKCOLOR, "Color", [(COLOR_RED, "255"), (COLOR_GREEN, "0"), (COLOR_BLUE, "0")])
        box, red = self.wait_panel(sheet, DISPLAY, self.RED, lambda b: b[1] > 0.9 * blue)
        self.assertEqual(box, (w12, h12))
        self.assertEqual(self.panel(sheet, DISPLAY, self.BLUE)[1], 0)

        # A smaller font: the panel shrinks with the text.
        self.choose(sheet, IDC_FONT, "Font", [(FONT_SIZE, "8")])
        (w8, h8), _ = self.wait_panel(sheet, DISPLAY, self.RED, lambda b: b[0][0] < w12 - 10)
        self.assertLess(h8, h12)

        # Transparency: the grey backdrop comes through the panel (60 % lets 60 % of it through).
        sheet.type(DISPLAY, IDC_ALPHA, "60")
        blended = tuple(round(0.4 * c + 0.6 * g) for c, g in zip(self.RED, self.GREY))
        self.wait_panel(sheet, DISPLAY, blended, lambda b: b[1] > 0.9 * red * (w8 * h8) / (w12 * h12))
        self.assertEqual(self.panel(sheet, DISPLAY, self.RED)[1], 0)

        # The other pages show the same unsaved look, and the Layout page its text as typed.
        sheet.show(ALBUM_ART)
        self.wait_panel(sheet, ALBUM_ART, blended, lambda b: b[1] > 0)
        sheet.show(LAYOUT)
        (one_line, _), _ = self.wait_panel(sheet, LAYOUT, blended, lambda b: b[1] > 0)
        # Typed as a user types (a multi-line box reports no change for a text set from outside).
        sheet.click_into(LAYOUT, 1085)
        sheet.keys("ctrl+End")
        subprocess.check_call(["xdotool", "type", "--delay", "20", " by %artist%"])
        self.wait_panel(sheet, LAYOUT, blended, lambda b: b[0][0] > one_line + 30)

        # Nothing of it was saved.
        self.assertEqual(plk.config_path().read_bytes(), saved)
        sheet.press(PSBTN_CANCEL)
        self.assertEqual(sheet.closed(), 0)
        self.assertEqual(plk.config_path().read_bytes(), saved)

    def test_a_change_of_dpi_draws_the_picture_again(self):
        # Moved to a monitor of another scale, the sheet gets WM_DPICHANGED (Windows sends it to a
        # per-monitor aware top-level window only): the shown page's picture is drawn anew.
        sheet = self.open_sheet()
        sheet.show(DISPLAY)
        before = sheet.send(DISPLAY, IDC_DISPLAYPICTURE, STM_GETIMAGE, IMAGE_BITMAP)
        self.assertNotEqual(before, 0, "the page shows no picture")
        log = plk.AgentLog(plk.prefs_log_path())
        rc, _ = plk.probe("send", "--hwnd", sheet.hwnd, str(WM_DPICHANGED), str(144 << 16 | 144), "0")
        self.assertEqual(rc, 0)
        self.assertTrue(plk.wait_until(lambda: "144" in log.values(events.DPI_CHANGED, r"(\d+)$")), log.texts("prefs"))
        after = sheet.send(DISPLAY, IDC_DISPLAYPICTURE, STM_GETIMAGE, IMAGE_BITMAP)
        self.assertNotIn(after, (0, before), "the picture was not drawn again")
        sheet.press(PSBTN_CANCEL)
        self.assertEqual(sheet.closed(), 0)


    def test_a_font_above_the_largest_is_drawn_in_the_picture_as_the_display_draws_it(self):
        # 100 points in the file (a hand edit, or a chooser without a limit): the display draws
        # 72, and so does the picture, unscaled on the Album Art page.
        settings = {**QUIET, "OSDFontPoint": 100, "OSDFontFace": "Liberation Sans", "OSDFormat": "M",
                    "OSDShowArt": 0, "OSDUseBorder": 0, "OSDAlpha": 0, "OSDBkColorRef": 0xFF0000,
                    "OSDFadeEffects": 0, "OSDAlwaysUp": 1, "QuitiTunesOnExit": 0}
        self.start_player()
        self.start_agent(settings)
        self.assertTrue(self.wait_state("sinks", "1", timeout=15), "the agent did not connect")
        plk.itunes_ctl("play")
        osd = OSD_WINDOW
        self.assertEqual(plk.probe("wait", *osd, "--visible", "--timeout", "5000")[0], 0, "no display")
        left, top, right, bottom = map(int, plk.probe("rect", *osd)[1][0].split())

        sheet = self.open_sheet()
        sheet.show(ALBUM_ART)
        (width, height), _ = self.wait_panel(sheet, ALBUM_ART, self.BLUE, lambda b: b[1] > 0)
        # The panel lies 15 pixels inside the display on every side.
        self.assertLessEqual(abs(width + 30 - (right - left)), 2, ((width, height), (left, top, right, bottom)))
        self.assertLessEqual(abs(height + 30 - (bottom - top)), 2, ((width, height), (left, top, right, bottom)))
        sheet.press(PSBTN_CANCEL)
        self.assertEqual(sheet.closed(), 0)

    def test_the_font_chooser_takes_no_size_above_what_the_display_draws(self):
        plk.write_config(settings={**QUIET, "OSDFontPoint": 20, "OSDFontFace": "Liberation Sans"})
        sheet = self.open_sheet()
        sheet.show(DISPLAY)
        sheet.click_later(DISPLAY, IDC_FONT)
        rc, out = plk.probe("wait", "--title", "Font", "--visible", "--timeout", "5000")
        self.assertEqual(rc, 0, "no Font chooser")
        chooser = out[0]
        self.assertEqual(plk.probe("send", "--hwnd", chooser, "--child-id", str(FONT_SIZE), "0x14E", "0xFFFFFFFF")[0], 0)
        self.assertEqual(plk.probe("settext", "--hwnd", chooser, "--child-id", str(FONT_SIZE), "100")[0], 0)
        plk.probe("post", "--hwnd", chooser, str(WM_COMMAND), "1")  # OK
        # The chooser says the size must lie between 1 and 72 (in a box of its own) and stays open.
        def refusal():
            for line in plk.probe("list", "--class", DIALOG_CLASS, "--all")[1]:
                box = line.split()[0]
                if any("between 1 and 72" in text for text in plk.probe("msgbox-text", "--hwnd", box)[1]):
                    return box
            return None
        box = plk.wait_until(refusal, timeout=5)
        self.assertTrue(box, "the chooser took 100 points")
        self.assertEqual(plk.probe("msgbox-press", "--hwnd", box, "--button", "IDOK")[0], 0)
        self.assertEqual(plk.probe("msgbox-press", "--hwnd", chooser, "--button", "IDCANCEL")[0], 0)
        self.assertEqual(plk.probe("gone", "--title", "Font", "--timeout", "5000")[0], 0)
        sheet.press(PSBTN_CANCEL)
        self.assertEqual(sheet.closed(), 0)

if __name__ == "__main__":
    unittest.main()
