"""The update check against a local HTTP server: the answers it may give, no server, a server
that never answers (the agent keeps answering meanwhile), the automatic check with and without
the tray icon and with AULevel 0, and the website that the balloon click and the about box open."""
import http.server
import socket
import subprocess
import threading
import time
import unittest

import build_version
import events
import plk
from names import (ABOUT_TITLE, BM_CLICK, CMD, DIALOG_CLASS, IDM_ABOUT, IDM_UPDATE, NIN_BALLOONUSERCLICK,  # noqa: F401
                   PROMPT_CLASS, PROMPT_TITLE, UPDATE_TITLE, WM_COMMAND, WM_HOTKEY, WM_NULL, WM_UPDATECHECKED)
from test_shell import AGENT_WINDOW, ShellCase

SLEEP_TIMER = CMD.SleepTimer
PROMPT = ("--class", PROMPT_CLASS, "--scope", "top")

AVAILABLE = "There is an update available for Plektra. Please visit the Plektra website for details and downloads."
NO_UPDATE = "There is no update available at this time."
FAILED = "There was a problem checking for updates. Please try again later, or check the website."

HTTP_OPEN = r"HKLM\Software\Classes\http\shell\open\command"


class UpdateServer:
    """Answers GET with the body it is given; "hang" accepts and never answers, "error" gives a
    404 page. A path in `moved` is answered by a redirect to its value. Records each request's
    path and headers."""

    def __init__(self):
        self.answer = b"39"
        self.moved = {}
        self.requests = []
        self.release = threading.Event()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                server.requests.append((self.path, dict(self.headers)))
                if self.path in server.moved:
                    self.send_response(302)
                    self.send_header("Location", server.moved[self.path])
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
                if server.answer == "hang":
                    server.release.wait(30)
                    return
                if server.answer == "error":
                    body = b"<html><body><h1>404 Not Found</h1></body></html>"
                    self.send_response(404)
                else:
                    body = server.answer
                    self.send_response(200)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.host = f"127.0.0.1:{self.httpd.server_address[1]}"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.release.set()
        self.httpd.shutdown()
        self.httpd.server_close()


def refused_host():
    """A local port nobody listens on."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return f"127.0.0.1:{s.getsockname()[1]}"


class UpdateCase(ShellCase):
    def setUp(self):
        super().setUp()
        self.server = UpdateServer()
        self.addCleanup(self.server.stop)

    def start_with(self, settings, host=None, website=None):
        values = {"StartiTunesAtStart": 0, "ShowSplash": 0, **settings,
                  "UpdateHost": host or self.server.host}
        if website:
            values["Website"] = website
        self.start_agent(values)
        self.log_start = self.log.start

    def notices(self):
        """The balloons and boxes the agent has shown since it started."""
        if not plk.agent_log_path().exists():
            return []
        data = plk.agent_log_path().read_bytes()
        if len(data) < self.log_start:  # the log was rotated since the agent started
            older = plk.agent_log_path().with_name(plk.agent_log_path().name + ".1")
            data = (older.read_bytes() if older.exists() else b"")[self.log_start:] + data
        else:
            data = data[self.log_start:]
        data = data.decode("utf-8", "replace")
        found = []
        for line in data.splitlines():
            parts = line.split(" ", 2)
            if len(parts) < 3 or not parts[2].startswith("update: "):
                continue
            event = plk.parse_event(parts[2][len("update: "):])
            if event and event["event"] in (events.UPDATE_BALLOON_SHOWN, events.UPDATE_BOX_SHOWN):
                kind, _, text = event["detail"].partition(": ")  # "balloon (no tray icon): <text>"
                found.append((kind, text))
        return found

    def wait_notices(self, count, timeout=10):
        return plk.wait_until(lambda: len(self.notices()) >= count, timeout=timeout, interval=0.1)


class ManualCheckTest(UpdateCase):
    def check(self, count):
        self.post(WM_COMMAND, IDM_UPDATE)
        self.assertTrue(self.wait_notices(count), f"no notice after the check: {self.notices()}")
        return self.notices()[count - 1]

    def test_answers_of_the_endpoint(self):
        self.start_with({"AULevel": 0, "ShowInTray": 1})
        cases = [
            ("equal", b"39", NO_UPDATE),
            ("higher", b"40", AVAILABLE),
            ("lower", b"38\r\n", NO_UPDATE),
            ("leading blanks", b"   40", AVAILABLE),
            ("only ten digits count", b"00000000399", NO_UPDATE),
            ("empty", b"", NO_UPDATE),
            ("error page", "error", NO_UPDATE),
        ]
        for number, (name, answer, text) in enumerate(cases, 1):
            with self.subTest(name):
                self.server.answer = answer
                self.assertEqual(self.check(number), ("balloon", text))
        path, headers = self.server.requests[0]
        self.assertEqual(path, "/_update.php?v=2")
        self.assertEqual(headers.get("User-Agent"), f"Plektra/{build_version.VERSION}")
        self.assertEqual(headers.get("Pragma"), "no-cache")
        self.assertEqual(len(self.server.requests), len(cases))

    def test_redirects_are_followed_a_few_times_and_a_circle_ends_with_the_check(self):
        self.start_with({"AULevel": 0, "ShowInTray": 1})
        self.server.answer = b"40"
        self.server.moved = {"/_update.php?v=2": "/moved/_update.php?v=2"}
        self.assertEqual(self.check(1), ("balloon", AVAILABLE))
        self.assertEqual([path for path, _ in self.server.requests], ["/_update.php?v=2", "/moved/_update.php?v=2"])
        # A server that redirects to itself.
        self.server.requests.clear()
        self.server.moved = {"/_update.php?v=2": f"http://{self.server.host}/_update.php?v=2"}
        self.assertEqual(self.check(2), ("balloon", FAILED))
        sent = len(self.server.requests)
        print(f"\n    requests for a check that redirects to itself: {sent}")
        self.assertLessEqual(sent, 4)
        # The check reports once its request has ended: nothing can reach the server after that.
        self.assertFalse(self.log.named(events.UPDATE_REQUEST_LEFT_RUNNING), self.log.texts("update"))
        self.assertEqual(len(self.server.requests), sent, "requests went on after the check reported")

    def test_a_config_held_by_another_program_fails_the_check_and_the_agent_runs_on(self):
        self.start_with({"AULevel": 0, "ShowInTray": 1})
        holder = plk.Process(plk.PROBE, "hold-file", plk.win_path(plk.config_path()), "--exclusive",
                             "--timeout", "20000")
        self.addCleanup(holder.kill)
        self.assertTrue(plk.wait_until(lambda: "held" in holder.output(), timeout=10))
        self.assertEqual(self.check(1), ("balloon", FAILED))
        self.assertEqual(self.server.requests, [], "checked without the installed build")
        self.assertTrue(self.agent.running(), "a held config.xml ended the agent")
        holder.kill()
        self.server.answer = b"40"
        self.assertEqual(self.check(2), ("balloon", AVAILABLE))

    def test_no_server_fails_at_once(self):
        self.start_with({"AULevel": 0, "ShowInTray": 1}, host=refused_host())
        started = time.monotonic()
        self.assertEqual(self.check(1), ("balloon", FAILED))
        self.assertLess(time.monotonic() - started, 5)

    def test_a_server_that_never_answers_leaves_the_agent_answering_and_fails_in_bounded_time(self):
        self.start_with({"AULevel": 0, "ShowInTray": 1})
        self.server.answer = "hang"
        started = time.monotonic()
        self.post(WM_COMMAND, IDM_UPDATE)
        self.assertTrue(plk.wait_until(lambda: self.server.requests, timeout=5), "the check never arrived")
        # While the request waits, the main window handles messages and opens windows.
        rc, _ = plk.probe("send", *AGENT_WINDOW, str(WM_NULL), "--timeout", "1000")
        self.assertEqual(rc, 0, "the main window does not answer during the check")
        self.post(WM_COMMAND, IDM_ABOUT)
        self.assertEqual(plk.probe("wait", "--title", ABOUT_TITLE, "--timeout", "3000")[0], 0)
        # A hotkey's command runs: the sleep timer asks, and Escape sends its prompt away.
        self.post(WM_HOTKEY, SLEEP_TIMER)
        self.assertEqual(plk.probe("wait", *PROMPT, "--visible", "--timeout", "3000")[0], 0, "no sleep-timer prompt")
        # The prompt takes the keyboard from the about box in its own time.
        self.assertTrue(plk.wait_until(lambda: plk.focused_window_name() == PROMPT_TITLE, timeout=5),
                        f"the prompt did not take the keyboard; focus is on {plk.focused_window_name()!r}")
        subprocess.call(["xdotool", "key", "Escape"])
        self.assertEqual(plk.probe("gone", *PROMPT, "--visible", "--timeout", "3000")[0], 0)
        self.assertLess(time.monotonic() - started, 8)
        self.assertEqual(self.notices(), [])
        self.assertTrue(self.wait_notices(1, timeout=25), "the check did not give up")
        self.assertLess(time.monotonic() - started, 20)
        self.assertEqual(self.notices(), [("balloon", FAILED)])


INTERNET_SETTINGS = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings"


def reg_value(key, name):
    """(type, data) of a registry value, or None."""
    rc, out = plk.wine("reg", "query", key, "/v", name)
    for line in out.split("\n"):
        parts = line.split(None, 2)
        if rc == 0 and len(parts) >= 2 and parts[0] == name and parts[1].startswith("REG_"):
            return parts[1], parts[2] if len(parts) > 2 else ""
    return None


class ProxyTest(UpdateCase):
    """Behind a proxy (the system's internet settings name it) the check goes through it: the
    endpoint's host is one only the proxy can reach."""

    def setUp(self):
        super().setUp()
        self.proxy = UpdateServer()  # answers whatever it is asked, absolute addresses too
        self.addCleanup(self.proxy.stop)
        self.proxy.answer = b"40"
        for name, kind, value in (("ProxyEnable", "REG_DWORD", "1"), ("ProxyServer", "REG_SZ", self.proxy.host)):
            self.addCleanup(self.restore, name, reg_value(INTERNET_SETTINGS, name))
            self.assertEqual(plk.wine("reg", "add", INTERNET_SETTINGS, "/v", name, "/t", kind, "/d", value, "/f")[0], 0)

    @staticmethod
    def restore(name, saved):
        if saved is None:
            plk.wine("reg", "delete", INTERNET_SETTINGS, "/v", name, "/f")
        else:
            plk.wine("reg", "add", INTERNET_SETTINGS, "/v", name, "/t", saved[0], "/d", saved[1], "/f")

    def test_the_check_goes_through_the_systems_proxy(self):
        self.start_with({"AULevel": 0, "ShowInTray": 1}, host="updates.plektra.invalid")
        self.post(WM_COMMAND, IDM_UPDATE)
        self.assertTrue(self.wait_notices(1), "no notice after the check")
        self.assertEqual(self.notices()[0], ("balloon", AVAILABLE))
        paths = [path for path, _ in self.proxy.requests]
        self.assertEqual(len(paths), 1, paths)
        self.assertTrue(paths[0].startswith("http://updates.plektra.invalid"), paths)
        self.assertTrue(paths[0].endswith("/_update.php?v=2"), paths)
        self.assertEqual(self.server.requests, [])


class AutomaticCheckTest(UpdateCase):
    def test_update_shows_a_balloon_with_the_tray_icon_and_a_box_without(self):
        self.server.answer = b"40"
        self.start_with({"AULevel": 1, "ShowInTray": 1})
        started = time.monotonic()
        self.assertTrue(self.wait_notices(1, timeout=15))
        self.assertGreater(time.monotonic() - started, 3.5, "checked long before 5 s after start-up")
        self.assertEqual(self.notices(), [("balloon", AVAILABLE)])
        self.tearDown()

        self.start_with({"AULevel": 1, "ShowInTray": 0})
        rc, text = plk.probe("msgbox-text", "--title", UPDATE_TITLE, "--timeout", "15000")
        self.assertEqual(rc, 0, "no message box")
        self.assertEqual(text, [AVAILABLE])
        self.assertEqual(plk.probe("msgbox-press", "--title", UPDATE_TITLE, "--button", "IDOK")[0], 0)
        self.assertEqual(plk.probe("gone", "--title", UPDATE_TITLE, "--timeout", "3000")[0], 0)

    def test_a_hundred_update_messages_from_another_program_open_one_box(self):
        self.start_with({"AULevel": 0, "ShowInTray": 0})
        automatic_update_available = str(2 << 16)
        self.assertEqual(plk.probe("post", *AGENT_WINDOW, str(WM_UPDATECHECKED), automatic_update_available, "0",
                                   "--count", "100")[0], 0)
        self.assertEqual(plk.probe("wait", "--title", UPDATE_TITLE, "--visible", "--timeout", "5000")[0], 0)
        self.assertTrue(plk.wait_until(lambda: len(self.notices()) == 100, timeout=10), len(self.notices()))
        self.assertEqual(plk.probe("send", *AGENT_WINDOW, str(WM_NULL), "--timeout", "1000")[0], 0)
        self.assertEqual(len(plk.probe("list", "--class", DIALOG_CLASS, "--title", UPDATE_TITLE)[1]), 1,
                         "more than one box")
        self.assertEqual(plk.probe("msgbox-press", "--title", UPDATE_TITLE, "--button", "IDOK")[0], 0)
        self.assertEqual(plk.probe("gone", "--title", UPDATE_TITLE, "--timeout", "3000")[0], 0)
        self.assertTrue(self.agent.running())

    def test_no_update_and_aulevel_0_stay_silent(self):
        self.server.answer = b"39"
        self.start_with({"AULevel": 2, "ShowInTray": 0})
        self.assertTrue(plk.wait_until(lambda: self.server.requests, timeout=15), "no automatic check")
        self.assertTrue(self.log.wait_named(events.UPDATE_CHECK_NO_UPDATE), self.log.texts("update"))
        self.assertEqual(self.notices(), [])
        self.assertEqual(plk.probe("find", "--title", UPDATE_TITLE)[0], 1)
        self.tearDown()

        self.server.requests.clear()
        self.server.answer = b"40"
        self.start_with({"AULevel": 0, "ShowInTray": 1})
        # The moment of the automatic check (5 s after start-up) has come and gone.
        self.assertTrue(self.log.wait_named(events.UPDATE_CHECK_OFF, timeout=15), self.log.texts("update"))
        self.assertEqual(self.server.requests, [], "checked although AULevel is 0")
        self.assertEqual(self.notices(), [])


class WebsiteTest(UpdateCase):
    """The website opens through the shell's handler for http addresses, which the test
    replaces by one that writes down what it was asked to open."""

    def setUp(self):
        super().setUp()
        rc, out = plk.wine("reg", "query", HTTP_OPEN, "/ve")
        self.assertEqual(rc, 0, out)
        original = out.split("REG_SZ", 1)[1].strip()
        self.addCleanup(plk.wine, "reg", "add", HTTP_OPEN, "/ve", "/d", original, "/f")
        self.opened = plk.temp_dir() / "plk-opened.txt"
        self.opened.unlink(missing_ok=True)
        self.addCleanup(self.opened.unlink, missing_ok=True)
        handler = rf'C:\windows\system32\cmd.exe /c echo %1>>{plk.win_path(self.opened)}'
        rc, out = plk.wine("reg", "add", HTTP_OPEN, "/ve", "/d", handler, "/f")
        self.assertEqual(rc, 0, out)

    def opened_addresses(self):
        return self.opened.read_text(errors="replace").split() if self.opened.exists() else []

    def click(self):
        self.post(plk.WM_TRAYICON, 0, NIN_BALLOONUSERCLICK)

    def test_opens_the_website_only_after_an_update_balloon(self):
        website = f"http://{self.server.host}/plektra/"
        self.start_with({"AULevel": 0, "ShowInTray": 1}, website=website)
        ignored = events.UPDATE_BALLOON_CLICK_IGNORED
        self.click()  # before any balloon
        self.assertTrue(self.log.wait_named(ignored), self.log.entries())
        self.server.answer = b"39"
        self.post(WM_COMMAND, IDM_UPDATE)
        self.assertTrue(self.wait_notices(1))
        self.click()  # after a no-update balloon
        self.assertTrue(plk.wait_until(lambda: len(self.log.named(ignored)) == 2), self.log.entries())
        self.assertEqual(self.log.names("website"), [ignored, ignored])
        self.assertEqual(self.opened_addresses(), [])

        self.server.answer = b"41"
        self.post(WM_COMMAND, IDM_UPDATE)
        self.assertTrue(self.wait_notices(2))
        self.assertEqual(self.notices()[1], ("balloon", AVAILABLE))
        self.click()
        self.assertTrue(plk.wait_until(self.opened_addresses, timeout=10), "the website was not opened")
        self.assertEqual(self.opened_addresses(), [website])

        # Once shown, an update balloon keeps the click working after a later no-update one.
        self.server.answer = b"39"
        self.post(WM_COMMAND, IDM_UPDATE)
        self.assertTrue(self.wait_notices(3))
        self.click()
        self.assertTrue(plk.wait_until(lambda: len(self.opened_addresses()) == 2, timeout=10))

    def test_about_box_website_button(self):
        website = f"http://{self.server.host}/about/"
        self.start_with({"AULevel": 0, "ShowInTray": 1}, website=website)
        self.post(WM_COMMAND, IDM_ABOUT)
        rc, box = plk.probe("wait", "--title", ABOUT_TITLE, "--visible", "--timeout", "5000")
        self.assertEqual(rc, 0)
        plk.probe("send", "--hwnd", box[0], "--child-id", "1003", str(BM_CLICK))
        self.assertTrue(plk.wait_until(self.opened_addresses, timeout=10), "the website was not opened")
        self.assertEqual(self.opened_addresses(), [website])
        self.assertEqual(plk.probe("find", "--hwnd", box[0])[0], 0, "the box closed")


if __name__ == "__main__":
    unittest.main()
