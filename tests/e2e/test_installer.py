"""PlektraSetup.exe under Wine: a silent install puts the programs, the help file, the
Start-menu shortcuts and the installed-programs entry in place and lays down config.xml; the
installed agent starts with it; an install over an existing config.xml keeps it byte for byte;
a silent uninstall stops the agent and removes files, shortcuts, entry and Run-key value but
keeps the settings and the user's own files."""
import shutil
import subprocess
import unittest

import plk
from test_shell import AGENT_WINDOW, ShellCase

SETUP = plk.BIN / "PlektraSetup.exe"
PARTS = ["PlektraAgent.exe", "PlektraPrefs.exe", "plektra.chm"]
INSTALL_DIR = plk.PREFIX / "drive_c" / "Program Files" / "Plektra"
INSTALLED_AGENT = r"C:\Program Files\Plektra\PlektraAgent.exe"
MENU_DIR = plk.PREFIX / "drive_c" / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" / "Programs" / "Plektra"
SHORTCUTS = {"Plektra.lnk": "PlektraAgent.exe", "Plektra Settings.lnk": "PlektraPrefs.exe"}
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Plektra"
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
SETTINGS_SHEET = ("--class", "#32770", "--title", "Plektra Settings", "--scope", "top", "--visible")
FIRST_CONFIG = ('<?xml version="1.0" encoding="utf-16"?>\n<plk rawversion="39" prettyversion="0.39">\n'
                '\t<hotkeys/>\n\t<settings/>\n</plk>\n')

_missing = [p for p in PARTS if not (plk.BIN / p).exists()]


def reg_values(key):
    """{name: data} of a registry key, or None when it does not exist."""
    rc, out = plk.wine("reg", "query", key)
    if rc != 0:
        return None
    values = {}
    for line in out.split("\n"):
        parts = line.strip().split(None, 2)
        if len(parts) == 3 and parts[1].startswith("REG_"):
            values[parts[0]] = parts[2]
    return values


@unittest.skipIf(_missing, f"the installer's parts are not built yet: {', '.join(_missing)}")
class InstallerTest(ShellCase):
    def setUp(self):
        super().setUp()
        self.assertTrue(SETUP.exists(), "all parts are built but PlektraSetup.exe is not")
        self.addCleanup(self.remove_installation)
        self.remove_installation()

    def remove_installation(self):
        shutil.rmtree(INSTALL_DIR, ignore_errors=True)
        shutil.rmtree(MENU_DIR, ignore_errors=True)
        plk.wine("reg", "delete", UNINSTALL_KEY, "/f")
        plk.wine("reg", "delete", RUN_KEY, "/v", "Plektra", "/f")

    def install(self):
        rc, out = plk.wine(SETUP, "/S", timeout=120)
        self.assertEqual(rc, 0, out)

    def start_installed_agent(self):
        self.agent = plk.Process(INSTALLED_AGENT)
        self.assertEqual(plk.probe("wait", *AGENT_WINDOW, "--timeout", "15000")[0], 0,
                         f"the installed agent did not start: {self.agent.output()}")

    def test_silent_install_puts_everything_in_place_and_the_agent_starts_with_its_config(self):
        plk.config_path().unlink(missing_ok=True)
        self.install()
        for part in PARTS:
            self.assertEqual((INSTALL_DIR / part).read_bytes(), (plk.BIN / part).read_bytes(), part)
        self.assertTrue((INSTALL_DIR / "Uninstall.exe").is_file())
        for shortcut, target in SHORTCUTS.items():
            data = (MENU_DIR / shortcut).read_bytes()
            self.assertTrue(target.encode() in data or target.encode("utf-16-le") in data,
                            f"{shortcut} does not lead to {target}")
        entry = reg_values(UNINSTALL_KEY)
        self.assertIsNotNone(entry, "no installed-programs entry")
        self.assertEqual(entry["DisplayName"], "Plektra")
        self.assertEqual(entry["DisplayVersion"], "0.39")
        self.assertEqual(entry["Publisher"], "Plektra")
        self.assertEqual(entry["DisplayIcon"], INSTALLED_AGENT + ",0")
        self.assertEqual(entry["UninstallString"], r'"C:\Program Files\Plektra\Uninstall.exe"')
        installed_kb = sum(f.stat().st_size for f in INSTALL_DIR.iterdir()) / 1024
        self.assertAlmostEqual(int(entry["EstimatedSize"], 16), installed_kb, delta=installed_kb * 0.05 + 4,
                               msg="EstimatedSize is not the installed size in KB")
        self.assertEqual(plk.config_path().read_bytes(), b"\xff\xfe" + FIRST_CONFIG.encode("utf-16-le"))

        self.start_installed_agent()
        # The about box reads the version the installer wrote.
        plk.probe("post", *AGENT_WINDOW, "WM_COMMAND", "40001")
        rc, box = plk.probe("wait", "--title", "About Plektra...", "--timeout", "5000")
        self.assertEqual(rc, 0)
        rc, text = plk.probe("text", "--hwnd", box[0], "--child-id", "1008")
        self.assertEqual(text[:2], ["Plektra 0.39", "Build: 39"])
        self.assertTrue(self.agent.running())

    def test_install_over_an_existing_config_keeps_it(self):
        plk.write_config(settings={"ShowSplash": 0, "OSDFormat": "%artist% &amp; %track%"},
                         hotkeys={"PlayPause": (10, 80)}, raw="38", pretty="0.38")
        before = plk.config_path().read_bytes()
        self.install()
        self.assertEqual(plk.config_path().read_bytes(), before)
        self.install()  # an upgrade over the installed programs
        self.assertEqual(plk.config_path().read_bytes(), before)
        self.assertEqual((INSTALL_DIR / "PlektraAgent.exe").read_bytes(), (plk.BIN / "PlektraAgent.exe").read_bytes())

    def test_silent_uninstall_stops_both_programs_removes_everything_and_keeps_the_settings(self):
        plk.write_config(settings={"ShowSplash": 0, "AULevel": 0, "StartiTunesAtStart": 0})
        self.install()
        settings = plk.config_path().read_bytes()
        rc, out = plk.wine("reg", "add", RUN_KEY, "/v", "Plektra", "/d", f'"{INSTALLED_AGENT}"', "/f")
        self.assertEqual(rc, 0, out)
        own = plk.user_dir() / "AppData" / "Local" / "Plektra" / "my notes.txt"
        own.parent.mkdir(parents=True, exist_ok=True)
        own.write_text("the user's own file")
        self.addCleanup(own.unlink, missing_ok=True)
        self.start_installed_agent()
        prefs = plk.Process(INSTALLED_AGENT.replace("PlektraAgent.exe", "PlektraPrefs.exe"))
        self.addCleanup(prefs.kill)
        self.assertEqual(plk.probe("wait", *SETTINGS_SHEET, "--timeout", "15000")[0], 0, "no settings sheet")

        # The uninstaller runs on from a copy of itself: wait for what it does.
        rc, out = plk.wine(INSTALL_DIR / "Uninstall.exe", "/S", timeout=120)
        self.assertEqual(rc, 0, out)
        self.assertTrue(plk.wait_until(lambda: not INSTALL_DIR.exists(), timeout=30),
                        f"left behind: {list(INSTALL_DIR.iterdir()) if INSTALL_DIR.exists() else []}")
        self.assertEqual(self.agent_exit_code(timeout=15), 0, "the agent was not asked to exit")
        self.assertEqual(prefs.wait(15), 0, "the settings tool was not closed")
        self.assertTrue(plk.wait_until(lambda: not MENU_DIR.exists(), timeout=10), "the shortcuts are still there")
        self.assertTrue(plk.wait_until(lambda: reg_values(UNINSTALL_KEY) is None, timeout=10), "entry kept")
        self.assertNotIn("Plektra", reg_values(RUN_KEY) or {})
        self.assertEqual(plk.config_path().read_bytes(), settings)
        # Of the agent's own folder, only what the programs made is gone.
        self.assertEqual(sorted(p.name for p in own.parent.iterdir()), [own.name])
        self.assertEqual(own.read_text(), "the user's own file")


if __name__ == "__main__":
    unittest.main()
