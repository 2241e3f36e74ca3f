"""PlektraSetup.exe under Wine, installing for the user who runs it: a silent install asks for no
rights and writes only into the user's folders and hive, puts the programs, the help file, the
Start-menu shortcuts and the installed-programs entry in place and lays down config.xml; the
installed agent starts with it; an upgrade over a running agent connected to iTunes asks nothing,
ends it cleanly, keeps config.xml byte for byte and starts it again; a silent uninstall ends both
programs the same way, leaves iTunes running with its own title, removes files, shortcuts, entry
and Run-key value and keeps the settings and the user's own files. The package manifest the build
writes beside the setup names what a real install writes (its entry, its scope, its switches); a
signed build signs the two programs, the uninstaller and the setup, each time-stamped, and an
unsigned one says so."""
import getpass
import hashlib
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

import yaml

import build_version
import events
import plk
import signing
from names import ABOUT_TITLE, DIALOG_CLASS, IDM_ABOUT, SETTINGS_TITLE
from test_shell import AGENT_WINDOW, QUIET, ShellCase

SETUP = plk.BIN / "PlektraSetup.exe"
PARTS = ["PlektraAgent.exe", "PlektraPrefs.exe", "plektra.chm"]
USER = getpass.getuser()
INSTALL_DIR = plk.user_dir() / "AppData" / "Local" / "Programs" / "Plektra"
INSTALLED = rf"C:\users\{USER}\AppData\Local\Programs\Plektra"
INSTALLED_AGENT = INSTALLED + r"\PlektraAgent.exe"
MENU_DIR = plk.user_dir() / "AppData" / "Roaming" / "Microsoft" / "Windows" / "Start Menu" / "Programs" / "Plektra"
SHORTCUTS = {"Plektra.lnk": "PlektraAgent.exe", "Plektra Settings.lnk": "PlektraPrefs.exe"}
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Plektra"
HTML_HELP_KEY = r"HKCU\Software\Microsoft\Windows\HTML Help"
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
SETTINGS_SHEET = ("--class", DIALOG_CLASS, "--title", SETTINGS_TITLE, "--scope", "top", "--visible")
QUIT_QUESTION = ("--title", "Quit iTunes?")
FIRST_CONFIG = ('<?xml version="1.0" encoding="utf-16"?>\n'
                f'<plk rawversion="{build_version.BUILD_NUMBER}" prettyversion="{build_version.VERSION}">\n'
                '\t<hotkeys/>\n\t<settings>\n\t\t<Player value="1"/>\n\t</settings>\n</plk>\n')
# An installation for all users, which an administrator asks for with /ALLUSERS.
COMMON_DIR = plk.PREFIX / "drive_c" / "Program Files" / "Plektra"
COMMON_MENU_DIR = plk.PREFIX / "drive_c" / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" / "Programs" / "Plektra"
COMMON_UNINSTALL_KEY = UNINSTALL_KEY.replace("HKCU", "HKLM", 1)

_missing = [p for p in PARTS if not (plk.BIN / p).exists()]
BUILD_INSTALLER = plk.ROOT / "installer" / "build-installer"
# Where the build writes the package manifest of the setup in bin/.
WINGET_DIR = plk.BIN.parent / "installer" / "winget"
PACKAGE = "Plektra.Plektra"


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


def machine_state():
    """What an installation may not touch: every file of drive C outside the users' folders (with
    its size and time) and the machine's hive."""
    drive = plk.PREFIX / "drive_c"
    files = {}
    for dirpath, dirnames, filenames in os.walk(drive):
        here = Path(dirpath)
        if here == drive:
            dirnames.remove("users")
        for name in filenames + dirnames:
            st = (here / name).lstat()
            files[str((here / name).relative_to(drive))] = (st.st_size, st.st_mtime_ns) if name in filenames else None
    with tempfile.TemporaryDirectory(dir=plk.PREFIX / "drive_c" / "users" / USER) as tmp:
        rc, out = plk.wine("reg", "export", "HKLM", plk.win_path(Path(tmp) / "hklm.reg"), "/y", timeout=120)
        assert rc == 0, out
        hive = (Path(tmp) / "hklm.reg").read_bytes().decode("utf-16", "replace")
    return files, hive


@unittest.skipIf(_missing, f"the installer's parts are not built yet: {', '.join(_missing)}")
class InstallationCase(ShellCase):
    """Each test starts and ends with nothing installed."""
    def setUp(self):
        super().setUp()
        self.assertTrue(SETUP.exists(), "all parts are built but PlektraSetup.exe is not")
        self.addCleanup(self.remove_installation)
        self.remove_installation()

    def remove_installation(self):
        # An agent the installer started belongs to no test process: it is ended as an upgrade would.
        if plk.probe("list", *AGENT_WINDOW)[1]:
            plk.probe("post", *AGENT_WINDOW, str(plk.WM_ENDNOW))
            plk.probe("gone", *AGENT_WINDOW, "--timeout", "10000")
        for folder in (INSTALL_DIR, MENU_DIR, COMMON_DIR, COMMON_MENU_DIR):
            shutil.rmtree(folder, ignore_errors=True)
        plk.wine("reg", "delete", COMMON_UNINSTALL_KEY, "/f")
        plk.wine("reg", "delete", UNINSTALL_KEY, "/f")
        plk.wine("reg", "delete", HTML_HELP_KEY, "/v", "plektra.chm", "/f")
        plk.wine("reg", "delete", RUN_KEY, "/v", "Plektra", "/f")

    def install(self, setup=SETUP, *switches):
        rc, out = plk.wine(setup, *(switches or ["/S"]), timeout=120)
        self.assertEqual(rc, 0, out)

    def start_installed_agent(self):
        self.start_agent(config=False, exe=INSTALLED_AGENT, window_timeout=15)

    def start_connected_installed_agent(self):
        """iTunes playing, the installed agent connected to it with the default exit settings (quit
        iTunes, asking first), iTunes' window renamed after the track."""
        self.start_player()
        plk.write_config(settings=QUIET)
        self.install()
        self.start_installed_agent()
        self.assertTrue(self.wait_sinks("1"), "the installed agent did not connect")
        self.assertEqual(plk.itunes_ctl("play")[0], 0)
        self.assertTrue(plk.wait_until(lambda: plk.itunes_state().get("window.title") not in (None, "iTunes"),
                                       timeout=10), "the agent did not rename iTunes' window")

    def assert_ended_cleanly_and_itunes_kept(self):
        self.assertEqual(self.agent_exit_code(timeout=15), 0, "the agent was ended, not asked to end")
        self.assertEqual(plk.probe("list", *QUIT_QUESTION)[1], [], "the agent asked whether to quit iTunes")
        self.assertTrue(self.player_running(), "iTunes was quit")


class InstallerTest(InstallationCase):
    def test_silent_install_is_per_user_puts_everything_in_place_and_the_agent_starts_with_its_config(self):
        setup = SETUP.read_bytes()
        self.assertIsNotNone(re.search(rb'requestedExecutionLevel\s+level="asInvoker"', setup), "rights asked")
        self.assertNotIn(b"requireAdministrator", setup)
        self.assertIn(b"<dpiAware", setup)
        plk.config_path().unlink(missing_ok=True)
        before = machine_state()
        self.install()
        files, hive = machine_state()
        self.assertEqual(files, before[0], "the install wrote outside the user's folders")
        self.assertEqual(hive, before[1], "the install wrote into the machine's hive")

        for part in PARTS:
            self.assertEqual((INSTALL_DIR / part).read_bytes(), (plk.BIN / part).read_bytes(), part)
        self.assertTrue((INSTALL_DIR / "Uninstall.exe").is_file())
        for shortcut, target in SHORTCUTS.items():
            data = (MENU_DIR / shortcut).read_bytes()
            self.assertTrue(target.encode() in data or target.encode("utf-16-le") in data,
                            f"{shortcut} does not lead to {target}")
        self.assertEqual(reg_values(HTML_HELP_KEY).get("plektra.chm"), INSTALLED)
        entry = reg_values(UNINSTALL_KEY)
        self.assertIsNotNone(entry, "no installed-programs entry")
        self.assertEqual(entry["DisplayName"], "Plektra")
        self.assertEqual(entry["DisplayVersion"], build_version.VERSION)
        self.assertEqual(entry["Publisher"], "Plektra")
        self.assertEqual(entry["DisplayIcon"], INSTALLED_AGENT + ",0")
        self.assertEqual(entry["InstallLocation"], INSTALLED)
        self.assertEqual(entry["UninstallString"], f'"{INSTALLED}\\Uninstall.exe"')
        installed_kb = sum(f.stat().st_size for f in INSTALL_DIR.iterdir()) / 1024
        self.assertAlmostEqual(int(entry["EstimatedSize"], 16), installed_kb, delta=installed_kb * 0.05 + 4,
                               msg="EstimatedSize is not the installed size in KB")
        self.assertEqual(plk.config_path().read_bytes(), b"\xff\xfe" + FIRST_CONFIG.encode("utf-16-le"))

        self.start_installed_agent()
        # The about box reads the version the installer wrote.
        plk.probe("post", *AGENT_WINDOW, "WM_COMMAND", str(IDM_ABOUT))
        rc, box = plk.probe("wait", "--title", ABOUT_TITLE, "--visible", "--timeout", "5000")
        self.assertEqual(rc, 0)
        rc, text = plk.probe("text", "--hwnd", box[0], "--child-id", "1008")
        self.assertEqual(text[:2], [f"Plektra {build_version.VERSION}", f"Build: {build_version.BUILD_NUMBER}"])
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
        self.assertEqual(plk.probe("list", *AGENT_WINDOW)[1], [], "an agent that was not running was started")

    def test_upgrade_ends_the_connected_agent_without_a_question_and_starts_it_again(self):
        self.start_connected_installed_agent()
        settings = plk.config_path().read_bytes()
        old_window = plk.probe("list", *AGENT_WINDOW)[1]
        log = plk.AgentLog()

        self.install()
        self.assert_ended_cleanly_and_itunes_kept()
        self.assertEqual(log.values(events.AGENT_ENDED, r"exit code (-?\d+)$"), ["0"], "the log has no exit line")
        self.assertEqual(plk.config_path().read_bytes(), settings)
        self.assertEqual(plk.probe("wait", *AGENT_WINDOW, "--timeout", "15000")[0], 0, "the agent was not started again")
        self.assertNotEqual(plk.probe("list", *AGENT_WINDOW)[1], old_window)
        self.assertTrue(self.wait_sinks("1"), "the new agent did not connect to iTunes")
        self.assertTrue(log.wait_named(events.AGENT_RUNNING), "the new agent did not start up")

    def test_an_agent_that_does_not_end_is_ended_by_force_after_its_wait_and_nothing_else_is(self):
        # A hung agent: a window of the agent's class and title that ignores the request to end.
        hung = plk.Process(plk.PROBE, "agent-stub", "--timeout", "60000")
        self.addCleanup(hung.kill)
        self.assertEqual(plk.probe("wait", *AGENT_WINDOW, "--timeout", "10000")[0], 0)
        # Another program of the same file name, which is not the agent of this desktop.
        other = Path(tempfile.mkdtemp(dir=plk.temp_dir()))
        self.addCleanup(shutil.rmtree, other, True)
        shutil.copy(plk.PROBE, other / "PlektraAgent.exe")
        (other / "held").write_bytes(b"")
        bystander = plk.Process(other / "PlektraAgent.exe", "hold-file", plk.win_path(other / "held"),
                                "--timeout", "60000")
        self.addCleanup(bystander.kill)
        self.assertTrue(plk.wait_until(lambda: "held" in bystander.output() or not bystander.running(), timeout=10))
        self.assertTrue(bystander.running(), bystander.output())
        started = time.monotonic()
        self.install()
        self.assertGreaterEqual(time.monotonic() - started, 9, "the agent was not given its time to end")
        self.assertEqual(hung.wait(5), 1, "the hung agent was not ended by force")
        self.assertTrue(bystander.running(), f"another process was ended too: {bystander.output()}")
        # It was running, so the upgrade starts the agent again.
        self.assertEqual(plk.probe("wait", *AGENT_WINDOW, "--timeout", "15000")[0], 0)

    def test_an_installation_for_all_users_leaves_the_per_user_parts_to_each_user(self):
        plk.config_path().unlink(missing_ok=True)
        rc, out = plk.wine(SETUP, "/S", "/ALLUSERS", timeout=120)
        self.assertEqual(rc, 0, out)
        for part in PARTS:
            self.assertEqual((COMMON_DIR / part).read_bytes(), (plk.BIN / part).read_bytes(), part)
        self.assertTrue((COMMON_MENU_DIR / "Plektra.lnk").is_file())
        self.assertEqual(reg_values(COMMON_UNINSTALL_KEY)["InstallLocation"], r"C:\Program Files\Plektra")
        self.assertIsNone(reg_values(UNINSTALL_KEY), "the entry went to the user's hive")
        self.assertFalse(INSTALL_DIR.exists())
        self.assertFalse(plk.config_path().exists(), "config.xml is the first start's")

        # The agent lays its settings down at its first start, as for every other user.
        self.start_agent(config=False, exe=r"C:\Program Files\Plektra\PlektraAgent.exe", window_timeout=15)
        self.assertTrue(plk.wait_until(plk.config_path().exists, timeout=10), "no config.xml after the first start")
        settings = plk.config_path().read_bytes()

        rc, out = plk.wine(COMMON_DIR / "Uninstall.exe", "/S", timeout=120)
        self.assertEqual(rc, 0, out)
        self.assertTrue(plk.wait_until(lambda: not COMMON_DIR.exists(), timeout=30), "the programs are still there")
        self.assertEqual(self.agent_exit_code(timeout=15), 0)
        self.assertTrue(plk.wait_until(lambda: reg_values(COMMON_UNINSTALL_KEY) is None, timeout=10), "entry kept")
        self.assertFalse(COMMON_MENU_DIR.exists())
        self.assertEqual(plk.config_path().read_bytes(), settings)

    def test_silent_uninstall_ends_both_programs_leaves_itunes_removes_everything_and_keeps_the_settings(self):
        self.start_connected_installed_agent()
        settings = plk.config_path().read_bytes()
        rc, out = plk.wine("reg", "add", RUN_KEY, "/v", "Plektra", "/d", f'"{INSTALLED_AGENT}"', "/f")
        self.assertEqual(rc, 0, out)
        own = plk.user_dir() / "AppData" / "Local" / "Plektra" / "my notes.txt"
        own.parent.mkdir(parents=True, exist_ok=True)
        own.write_text("the user's own file")
        self.addCleanup(own.unlink, missing_ok=True)
        prefs = plk.Process(INSTALLED_AGENT.replace("PlektraAgent.exe", "PlektraPrefs.exe"))
        self.addCleanup(prefs.kill)
        self.assertEqual(plk.probe("wait", *SETTINGS_SHEET, "--timeout", "15000")[0], 0, "no settings sheet")

        # The uninstaller runs on from a copy of itself: wait for what it does.
        rc, out = plk.wine(INSTALL_DIR / "Uninstall.exe", "/S", timeout=120)
        self.assertEqual(rc, 0, out)
        self.assertTrue(plk.wait_until(lambda: not INSTALL_DIR.exists(), timeout=30),
                        f"left behind: {list(INSTALL_DIR.iterdir()) if INSTALL_DIR.exists() else []}")
        self.assert_ended_cleanly_and_itunes_kept()
        self.assertEqual(plk.itunes_state().get("window.title"), "iTunes", "iTunes' title was not put back")
        self.assertEqual(list(plk.temp_dir().glob("plk_art.*")), [], "the cover file was left behind")
        self.assertEqual(prefs.wait(15), 0, "the settings tool was not closed")
        self.assertEqual(plk.probe("list", *AGENT_WINDOW)[1], [], "the uninstall started the agent")
        self.assertTrue(plk.wait_until(lambda: not MENU_DIR.exists(), timeout=10), "the shortcuts are still there")
        self.assertTrue(plk.wait_until(lambda: reg_values(UNINSTALL_KEY) is None, timeout=10), "entry kept")
        self.assertNotIn("plektra.chm", reg_values(HTML_HELP_KEY) or {})
        self.assertNotIn("Plektra", reg_values(RUN_KEY) or {})
        self.assertEqual(plk.config_path().read_bytes(), settings)
        # Of the agent's own folder, only what the programs made is gone.
        self.assertEqual(sorted(p.name for p in own.parent.iterdir()), [own.name])
        self.assertEqual(own.read_text(), "the user's own file")


    def test_the_package_manifest_names_this_setup_and_what_its_install_writes(self):
        manifests = {kind: yaml.safe_load((WINGET_DIR / f"{PACKAGE}{suffix}.yaml").read_text())
                     for kind, suffix in [("version", ""), ("installer", ".installer"),
                                          ("defaultLocale", ".locale.en-US")]}
        for kind, manifest in manifests.items():
            with self.subTest(kind):
                self.assertEqual(manifest["ManifestType"], kind)
                self.assertEqual(manifest["ManifestVersion"], "1.28.0")
                self.assertEqual(manifest["PackageIdentifier"], PACKAGE)
                self.assertEqual(manifest["PackageVersion"], build_version.VERSION)
        version, installer, locale = manifests["version"], manifests["installer"], manifests["defaultLocale"]
        self.assertEqual(version["DefaultLocale"], "en-US")
        self.assertEqual(locale["PackageLocale"], "en-US")
        self.assertEqual(installer["InstallerType"], "nullsoft")
        self.assertEqual(installer["Scope"], "user")
        [package] = installer["Installers"]
        self.assertEqual(package["InstallerSha256"], hashlib.sha256(SETUP.read_bytes()).hexdigest().upper())
        self.assertTrue(package["InstallerUrl"].startswith("https://"), package["InstallerUrl"])
        [entry_named] = installer["AppsAndFeaturesEntries"]

        # Installed as the package manager would, with the manifest's silent switches.
        switches = installer["InstallerSwitches"]
        self.assertEqual(switches["SilentWithProgress"], switches["Silent"])
        self.install(SETUP, *switches["Silent"].split())
        key = UNINSTALL_KEY.rsplit("\\", 1)[0] + "\\" + installer["ProductCode"]
        entry = reg_values(key)
        self.assertIsNotNone(entry, f"no installed-programs entry named {installer['ProductCode']}")
        self.assertIsNone(reg_values(COMMON_UNINSTALL_KEY), "a user-scope install wrote the machine's entry")
        self.assertEqual(entry_named["ProductCode"], installer["ProductCode"])
        self.assertEqual(entry["DisplayName"], entry_named["DisplayName"])
        self.assertEqual(entry["DisplayName"], locale["PackageName"])
        self.assertEqual(entry["Publisher"], entry_named["Publisher"])
        self.assertEqual(entry["Publisher"], locale["Publisher"])
        self.assertEqual(entry["DisplayVersion"], entry_named["DisplayVersion"])
        self.assertEqual(entry["DisplayVersion"], installer["PackageVersion"])
        self.assertEqual(entry["InstallLocation"], INSTALLED)
        self.assertEqual(entry["QuietUninstallString"], f'"{INSTALLED}\\Uninstall.exe" /S')


class SignedSetupTest(InstallationCase):
    """A setup built with a throw-away certificate and a local time-stamp server."""
    PASSWORD = "pass phrase of the test"

    def build(self, out, **env):
        """Runs installer/build-installer into out; returns its last line."""
        done = subprocess.run([str(BUILD_INSTALLER), str(plk.BIN), str(out)], env=dict(os.environ, **env),
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        self.assertEqual(done.returncode, 0, done.stdout)
        self.assertNotIn(self.PASSWORD, done.stdout)
        return done.stdout.strip().splitlines()[-1]

    def test_a_signed_build_signs_and_time_stamps_the_programs_the_uninstaller_and_the_setup(self):
        folder = Path(tempfile.mkdtemp(dir=plk.temp_dir()))
        self.addCleanup(shutil.rmtree, folder, True)
        keys = folder / "keys"
        keys.mkdir()
        pfx, ca = signing.make_certificate(keys, self.PASSWORD)
        stamps = signing.TimeStampServer(keys)
        self.addCleanup(stamps.close)

        last = self.build(folder / "signed", PLK_SIGN_PFX=str(pfx), PLK_SIGN_PASSWORD=self.PASSWORD,
                          PLK_SIGN_TIMESTAMP=stamps.url, NO_PROXY="127.0.0.1", no_proxy="127.0.0.1")
        self.assertIn("(signed", last)
        setup = folder / "signed" / "PlektraSetup.exe"
        for made in (folder / "signed").rglob("*"):
            if made.is_file():
                self.assertNotIn(self.PASSWORD.encode(), made.read_bytes(), f"the password is in {made}")

        self.install(setup)
        signed = [setup, INSTALL_DIR / "PlektraAgent.exe", INSTALL_DIR / "PlektraPrefs.exe", INSTALL_DIR / "Uninstall.exe"]
        for path in signed:
            with self.subTest(path.name):
                rc, out = signing.verify(path, ca, stamps.tsa_certificate)
                self.assertEqual(rc, 0, out)
                self.assertIn(f"Subject: /CN={signing.SIGNER}", out)
                self.assertIn("Timestamp Server Signature verification: ok", out)
                self.assertIn("Signature verification: ok", out)
        # Trusted only as signed by that certificate: another CA does not verify them.
        other = folder / "other"
        other.mkdir()
        _, other_ca = signing.make_certificate(other, "another")
        self.assertNotEqual(signing.verify(setup, other_ca)[0], 0)
        # The signed uninstaller still does its work.
        rc, out = plk.wine(INSTALL_DIR / "Uninstall.exe", "/S", timeout=120)
        self.assertEqual(rc, 0, out)
        self.assertTrue(plk.wait_until(lambda: not INSTALL_DIR.exists(), timeout=30), "the signed uninstaller left files")

        # A wrong password fails the build, names no password and leaves no setup behind.
        done = subprocess.run([str(BUILD_INSTALLER), str(plk.BIN), str(folder / "signed")],
                              env=dict(os.environ, PLK_SIGN_PFX=str(pfx), PLK_SIGN_PASSWORD="not " + self.PASSWORD),
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        self.assertNotEqual(done.returncode, 0, done.stdout)
        self.assertNotIn(self.PASSWORD, done.stdout)
        self.assertFalse(setup.exists(), "a failed signed build left a setup")

        # Without a certificate the build says so in its last line, and nothing is signed.
        env = {k: v for k, v in os.environ.items() if not k.startswith("PLK_SIGN_")}
        done = subprocess.run([str(BUILD_INSTALLER), str(plk.BIN), str(folder / "unsigned")], env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        self.assertEqual(done.returncode, 0, done.stdout)
        self.assertIn("(unsigned", done.stdout.strip().splitlines()[-1])
        self.assertNotEqual(signing.verify(folder / "unsigned" / "PlektraSetup.exe", ca)[0], 0)


if __name__ == "__main__":
    unittest.main()
