"""Helpers for the end-to-end tests: run the real exes under the Wine session that
scripts/test (or `eval "$(scripts/wine-session start)"`) set up, lay down config.xml, and look at
the running programs through plk-probe.exe."""
import getpass
import os
import re
import select
import struct
import subprocess
import tempfile
import threading
import time
import unittest
import zlib
from pathlib import Path

import events

# The programs' own names and numbers (messages, menu items, windows, commands): names.py.
from names import (AGENT_WINDOW, CMD, COMMAND, COMMANDS, IDM_EXIT, WM_CLOSE, WM_ENDNOW, WM_HOTKEY,  # noqa: F401
                   WM_ITUNESQUITTING, WM_RELOADSETTINGS, WM_SECONDINSTANCE, WM_SUSPENDHOTKEYS, WM_TESTSETTINGS,
                   WM_TRAYICON)

ROOT = Path(__file__).resolve().parents[2]
BIN = Path(os.environ.get("PLK_BIN", ROOT / "build" / "win32" / "bin"))
PREFIX = Path(os.environ["WINEPREFIX"])
AGENT = BIN / "PlektraAgent.exe"
# The agent built with its test seams (the sleep timer's minute and shutdown request), never shipped.
TEST_AGENT = BIN / "PlektraAgentTest.exe"
PROBE = BIN / "plk-probe.exe"


def user_dir():
    return PREFIX / "drive_c" / "users" / getpass.getuser()


def appdata():
    return user_dir() / "AppData" / "Roaming" / "Plektra"


def config_path():
    return appdata() / "config.xml"


def windows_config_path():
    """config.xml's path as the programs name it (Wine's profile folder is the Unix user's)."""
    return "C:\\users\\" + getpass.getuser() + "\\AppData\\Roaming\\Plektra\\config.xml"


def temp_dir():
    return user_dir() / "Temp"


def win_path(path):
    """The Windows name of a Unix path (Wine maps / to Z:)."""
    return "Z:" + str(path).replace("/", "\\")


def write_config_text(text, bom=True):
    """Lays down config.xml as UTF-16LE (with BOM), the form the programs write."""
    appdata().mkdir(parents=True, exist_ok=True)
    config_path().write_bytes((b"\xff\xfe" if bom else b"") + text.encode("utf-16-le"))


def installed_config_text(raw="39", pretty="0.39"):
    """config.xml as an installation lays it down (and the programs lay a missing one down)."""
    return ('<?xml version="1.0" encoding="utf-16"?>\n'
            f'<plk rawversion="{raw}" prettyversion="{pretty}">\n\t<hotkeys/>\n\t<settings>\n\t\t<Player value=\"1\"/>\n\t</settings>\n</plk>\n')


def write_config(settings=None, hotkeys=None, pretty="0.39", raw="39"):
    """A config.xml with the given setting values ({name: value}) and hotkeys ({name: (mod, key)})."""
    lines = ['<?xml version="1.0" encoding="utf-16"?>',
             f'<plk rawversion="{raw}" prettyversion="{pretty}">', "\t<hotkeys>"]
    for name, (mod, key) in (hotkeys or {}).items():
        lines.append(f'\t\t<{name} mod="{mod}" key="{key}"/>')
    lines += ["\t</hotkeys>", "\t<settings>"]
    for name, value in (settings or {}).items():
        lines.append(f'\t\t<{name} value="{value}"/>')
    lines += ["\t</settings>", "</plk>", ""]
    write_config_text("\n".join(lines))


def read_config():
    data = config_path().read_bytes()
    assert data[:2] == b"\xff\xfe", "config.xml lacks its byte-order mark"
    return data[2:].decode("utf-16-le")


def _run(argv, timeout):
    # Wine's helper processes inherit stdout: capture into a file, never a pipe.
    with tempfile.TemporaryFile() as out:
        rc = subprocess.call(argv, stdout=out, stderr=subprocess.STDOUT, timeout=timeout)
        out.seek(0)
        return rc, out.read().decode("utf-8", "replace").replace("\r\n", "\n")


class _ProbeServer:
    """One `plk-probe serve` for the whole run: the probe's commands and the player's control
    requests without a new Windows process each (tools/probe/ProbeServer.h has the protocol).
    Started on first use and again after the wineserver was restarted; a request made while
    another thread's request is under way runs as a process of its own."""

    # Commands that hold something for their lifetime, or are the probe's own.
    NOT_SERVED = {"help", "--help", "serve", "hotkey-hold", "hold-file", "agent-stub", "out-of-memory"}

    def __init__(self):
        self.lock = threading.Lock()
        self.proc = None

    def _start(self):
        self.proc = subprocess.Popen(["wine", str(PROBE), "serve"], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, bufsize=0)

    def _stop(self):
        if self.proc is not None:
            try:
                self.proc.kill()
                self.proc.wait(timeout=5)
            except (OSError, subprocess.TimeoutExpired):
                pass
        self.proc = None

    def _read(self, size, deadline, argv, timeout):
        data = b""
        out = self.proc.stdout
        while len(data) < size:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([out], [], [], left)[0]:
                self._stop()
                raise subprocess.TimeoutExpired(argv, timeout)
            chunk = os.read(out.fileno(), size - len(data))
            if not chunk:
                raise EOFError("the probe server ended")
            data += chunk
        return data

    def _line(self, deadline, argv, timeout):
        line = b""
        while not line.endswith(b"\n"):
            line += self._read(1, deadline, argv, timeout)
        return line[:-1].decode()

    def call(self, args, timeout):
        """(exit code, output), or None when the request is not for the server now."""
        if not args or args[0] in self.NOT_SERVED or not PROBE.exists():
            return None
        if not self.lock.acquire(blocking=False):
            return None
        argv = ["plk-probe", *args]
        try:
            request = f"{len(args)}\n".encode()
            for a in args:
                data = a.encode("utf-8")
                request += f"{len(data)}\n".encode() + data
            for attempt in range(2):
                if self.proc is None or self.proc.poll() is not None:
                    self._start()
                try:
                    self.proc.stdin.write(request)
                    break
                except OSError:  # the server was ended meanwhile (a wineserver restart)
                    self._stop()
                    if attempt:
                        return None
            deadline = time.monotonic() + timeout
            try:
                rc, size = self._line(deadline, argv, timeout).split()
                out = self._read(int(size), deadline, argv, timeout)
            except (EOFError, ValueError, OSError):
                self._stop()
                return None
            return int(rc), out.decode("utf-8", "replace").replace("\r\n", "\n")
        finally:
            self.lock.release()


_probe_server = _ProbeServer()


def wine(exe, *args, timeout=60):
    """Runs a Windows program to its end; returns (exit code, output). The probe's commands and
    the player's control requests are answered by the long-lived probe server instead."""
    args = [str(a) for a in args]
    served = None
    if Path(exe) == PROBE:
        served = _probe_server.call(args, timeout)
    elif Path(exe) == ITUNES and args and args[0] == "--ctl":
        served = _probe_server.call(["ctl", *args[1:]], timeout)
    if served is not None:
        return served
    return _run(["wine", str(exe), *args], timeout)


class Process:
    """A Windows program started in the background; its output goes to a file."""

    def __init__(self, exe, *args, cwd=None, env=None):
        """env: variables set for this program only, on top of the session's (WINEDEBUG, say)."""
        self.log = tempfile.NamedTemporaryFile(prefix="plk-", suffix=".log", delete=False)
        self.popen = subprocess.Popen(["wine", str(exe), *map(str, args)], cwd=cwd,
                                      env={**os.environ, **env} if env else None,
                                      stdout=self.log, stderr=subprocess.STDOUT)

    def wait(self, timeout=30):
        return self.popen.wait(timeout=timeout)

    def running(self):
        return self.popen.poll() is None

    def kill(self):
        if self.running():
            self.popen.kill()
            self.popen.wait(timeout=10)

    def output(self):
        return Path(self.log.name).read_text(errors="replace")


def probe(*args, timeout=60):
    """Runs plk-probe.exe; returns (exit code, output lines)."""
    rc, out = wine(PROBE, *args, timeout=timeout)
    return rc, [line for line in out.split("\n") if line]


def focused_window_name():
    """The name of the X window that has the keyboard: where a key press goes."""
    out = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], capture_output=True, text=True)
    return out.stdout.strip()


def focused_x_window():
    """The X window that has the keyboard, as a decimal id like xdotool's search gives ('' for none)."""
    return subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True).stdout.strip()


def x_windows(*criteria, timeout=5.0):
    """The X windows `xdotool search CRITERIA` finds. Wine makes and drops X windows at any moment
    (the OSD's, a box's): one that goes while the search walks the tree ends it with an X error
    (BadWindow) and no output, so the search runs again until it gets through."""
    last = None

    def search():
        nonlocal last
        last = subprocess.run(["xdotool", "search", *criteria], capture_output=True, text=True, timeout=10)
        # An empty result also exits 1, with nothing on stderr.
        return last.returncode == 0 or not last.stderr.strip()

    if not wait_until(search, timeout=timeout, interval=0.02):
        raise AssertionError(f"xdotool search {' '.join(criteria)} kept failing: {last.stderr.strip()}")
    return last.stdout.split()


def x_windows_of(wine_class):
    """The mapped X windows of a Wine program's windows, whose X class is its exe's name. Each Wine
    thread also has an unmapped 1x1 "Default IME" window of that class, which can't take the focus."""
    return x_windows("--onlyvisible", "--class", wine_class)


def give_x_focus(x_window, what):
    """Gives the keyboard to an X window, as a click on it would, and fails unless it has it."""
    subprocess.run(["xdotool", "windowfocus", "--sync", x_window], capture_output=True, timeout=10)
    if not wait_until(lambda: focused_x_window() == x_window, timeout=5):
        raise AssertionError(f"{what} ({x_window}) did not take the keyboard; it is on "
                             f"{focused_x_window()!r} {focused_window_name()!r}")


def focus_player():
    """Gives the keyboard to the player's window, where a real key press then goes."""
    ids = wait_until(lambda: x_windows_of("iTunes"), timeout=5)
    if not ids:
        tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
        raise AssertionError(f"no mapped X window for the player; the X windows:\n{tree}")
    give_x_focus(ids[0], "the player's window")


def wait_until(predicate, timeout=10.0, interval=0.05):
    """Polls predicate until it is true; returns its last value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(interval)


def reset_wine():
    """Restarts the wineserver: ends every Windows process and clears COM's memory of dead servers."""
    subprocess.call(["wineserver", "-k"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.call(["wineserver", "-w"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.call(["wineserver", "-p"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def clear_dead_servers():
    """After a COM server was killed, Wine's COM keeps its registration, and every new client
    fails with 0x800706BA, until the session's rpcss.exe restarts. Ending it (it is started again
    by the next COM call) clears that without ending the other programs of the session, as
    reset_wine() would."""
    wine("taskkill", "/f", "/im", "rpcss.exe")


# The iTunes stand-in (tools/itunes-standin): iTunes.exe, driven through its control channel.
ITUNES = BIN / "iTunes.exe"


def itunes_ctl(*args, timeout=60):
    """Runs `iTunes.exe --ctl ARGS...`; returns (exit code, output). 0 ok, 1 bad request,
    2 not running, 3 no answer."""
    return wine(ITUNES, "--ctl", *args, timeout=timeout)


def itunes_state():
    """The running stand-in's state as a dict ({} when it is not running)."""
    rc, out = itunes_ctl("state")
    return dict(line.split("=", 1) for line in out.split("\n") if "=" in line) if rc == 0 else {}


def itunes_log():
    """The stand-in's call log, one string per line."""
    return [line for line in itunes_ctl("log")[1].split("\n") if line]


def start_itunes(library=None):
    """Starts the stand-in (with a fixture file, a Unix path, or its demo library) and waits
    until it answers. Returns the Process. A player still quitting (it waits up to 5 s for its
    clients to let go) holds the single instance, and a new start by path just ends: start
    again once it has gone."""
    saved = os.environ.pop("PLK_ITUNES_LIBRARY", None)
    if library is not None:
        os.environ["PLK_ITUNES_LIBRARY"] = str(library)
    try:
        deadline = time.monotonic() + 15
        while True:
            proc = Process(ITUNES)
            if wait_until(lambda: itunes_ctl("state")[0] == 0 or not proc.running(),
                          timeout=max(0.1, deadline - time.monotonic())) and proc.running():
                return proc
            if proc.running() or time.monotonic() >= deadline:
                proc.kill()
                raise AssertionError("the iTunes stand-in did not start")
            time.sleep(0.3)
    finally:
        os.environ.pop("PLK_ITUNES_LIBRARY", None)
        if saved is not None:
            os.environ["PLK_ITUNES_LIBRARY"] = saved


def stop_itunes(proc=None, timeout=10):
    """Ends the stand-in as a user closing it would (event 9, the wait for clients to let go,
    then 8), and waits for it. A client that still holds objects gets the player's warning,
    which is answered with quit anyway."""
    if itunes_ctl("quit")[0] == 0:
        def ended():
            rc, out = itunes_ctl("state")
            if rc == 0 and "quit=warning" in out:
                itunes_ctl("quit")
            return rc == 2
        wait_until(ended, timeout=timeout, interval=0.2)
    if proc is not None:
        try:
            proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            proc.kill()


# The agent's diagnostics log: "YYYY-MM-DD hh:mm:ss.mmm category: text" lines, text escaped.
def agent_log_path():
    return user_dir() / "AppData" / "Local" / "Plektra" / "PlektraAgent.log"


def prefs_log_path():
    """The settings tool's own diagnostics log, beside the agent's, in the same line format."""
    return agent_log_path().with_name("PlektraPrefs.log")


def _unescape_log(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            out.append({"n": "\n", "r": "\r", "\\": "\\"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


# An entry of an event the programs name (LogEvent, SystemError::Log):
#   <event> [<level>] <detail>; <cause> (at <file>:<line>)
# where the cause is "error N[: words]" or "hr 0xXXXXXXXX[: words]", and detail and cause may be
# missing.
_EVENT = re.compile(r"^(?P<event>[a-z][a-z0-9]*(?:-[a-z0-9]+)*) \[(?P<level>info|warning|error)\]"
                    r"(?: (?P<rest>.*?))? \(at (?P<where>[^()]+:\d+)\)$", re.S)
_CAUSE = re.compile(r"(?:^|; )(?P<cause>(?:error \d+|hr 0x[0-9A-F]{8})(?:: .*)?)$", re.S)


def parse_event(text):
    """The parts of an event's entry text as a dict (event, level, detail, cause, where), or None
    when the text is no such entry."""
    m = _EVENT.match(text)
    if not m:
        return None
    rest = m.group("rest") or ""
    cause = _CAUSE.search(rest)
    detail = rest[:cause.start()] if cause else rest
    return {"event": m.group("event"), "level": m.group("level"), "detail": detail,
            "cause": cause.group("cause") if cause else "", "where": m.group("where")}


# A command's events name it first by its key under <hotkeys>: "NextTrack" (command-run), or
# "NextTrack: dropped, ..." (the rest is for people).
_COMMAND_KEY = re.compile(r"^([A-Za-z]+)(?::|$)")


def command_key(detail):
    """The key (names.COMMAND's) of the command an event's detail names, or None."""
    m = _COMMAND_KEY.match(detail)
    return m.group(1) if m and m.group(1) in COMMAND else None


def _whole_lines(data):
    """The entries written whole: an entry the program is writing as the file is read ends in no
    newline yet, and read cut short it could pass for another ("Next Track dropped: tr")."""
    return data[:data.rfind(b"\n") + 1]


class AgentLog:
    """Reads the entries the agent writes from the moment it was made (or last marked) on; with
    PATH, those of another log of the same format (the settings tool's)."""

    def __init__(self, path=None):
        self.path_of = (lambda: path) if path else agent_log_path
        self.mark()

    def mark(self):
        path = self.path_of()
        stat = path.stat() if path.exists() else None
        self.start = stat.st_size if stat else 0
        self.inode = stat.st_ino if stat else None

    def _raw(self, category=None):
        """[(category, entry text)] written since the mark, oldest first."""
        return [(cat, text) for _, cat, text in self._records(category)]

    def timed(self, event):
        """[(time of day "HH:MM:SS.mmm", detail)] of EVENT's entries (from the events table)."""
        found = []
        for clock, _, text in self._records(events.category_of(event)):
            e = parse_event(text)
            if e and e["event"] == event:
                found.append((clock, e["detail"]))
        return found

    def _records(self, category=None):
        """[(time of day, category, entry text)] written since the mark, oldest first."""
        path = self.path_of()
        if not path.exists():
            return []
        inode = path.stat().st_ino
        data = path.read_bytes()
        older = path.with_name(path.name + ".1")
        if inode == self.inode and len(data) >= self.start:
            data = data[self.start:]
        elif self.inode is not None and older.exists() and older.stat().st_ino == self.inode:
            # Moved aside since the mark: the rest of the older file comes first.
            data = _whole_lines(older.read_bytes()[self.start:]) + data
        # else the file was emptied or begun again since the mark: all of it is new.
        lines = _whole_lines(data).decode("utf-8", "replace").split("\n")
        found = []
        for line in lines:
            parts = line.split(" ", 2)
            if len(parts) < 3 or ": " not in parts[2]:
                continue
            cat, text = parts[2].split(": ", 1)
            if category is None or cat == category:
                found.append((parts[1], cat, _unescape_log(text)))
        return found

    def entries(self, category=None):
        """[(category, text)] written since the mark, oldest first: an event's text is what
        follows its name and level (the detail and the cause), for people reading a failure."""
        found = []
        for cat, text in self._raw(category):
            m = _EVENT.match(text)
            found.append((cat, (m.group("rest") or "") if m else text))
        return found

    def lines(self):
        """The raw lines written since the mark (escapes kept)."""
        path = self.path_of()
        if not path.exists():
            return []
        data = path.read_bytes()
        data = data[self.start:] if len(data) >= self.start else data  # rotated meanwhile
        return _whole_lines(data).decode("utf-8", "replace").splitlines()

    def texts(self, category):
        """CATEGORY's entries' texts (entries), for a failure's message; a test matches events by
        name (named, wait_named) and reads a value from a detail with a narrow pattern (values)."""
        return [text for _, text in self.entries(category)]

    def events(self, category, event):
        """The entries of CATEGORY naming EVENT since the mark, parsed (parse_event), oldest first."""
        found = [parse_event(text) for _, text in self._raw(category)]
        return [e for e in found if e and e["event"] == event]

    def wait_event(self, category, event, timeout=10.0):
        """Waits until CATEGORY's EVENT has been logged; its entries, empty when it never was."""
        return wait_until(lambda: self.events(category, event), timeout=timeout)

    def named(self, event):
        """The entries naming EVENT (a name from the events table, whose category it takes)."""
        return self.events(events.category_of(event), event)

    def wait_named(self, event, timeout=10.0):
        """Waits until EVENT (from the events table) has been logged; its entries, empty when it never was."""
        return wait_until(lambda: self.named(event), timeout=timeout)

    def details(self, event):
        """The details of EVENT's entries since the mark, oldest first."""
        return [e["detail"] for e in self.named(event)]

    def wait_detail(self, event, detail, timeout=10.0):
        """Waits until EVENT (from the events table) has been logged with exactly DETAIL."""
        return wait_until(lambda: detail in self.details(event), timeout=timeout)

    def pairs(self, category):
        """[(event, detail)] of CATEGORY's events since the mark, oldest first."""
        found = [parse_event(text) for _, text in self._raw(category)]
        return [(e["event"], e["detail"]) for e in found if e]

    def names(self, category):
        """The names of CATEGORY's events since the mark, oldest first."""
        found = [parse_event(text) for _, text in self._raw(category)]
        return [e["event"] for e in found if e]

    def values(self, event, pattern):
        """What PATTERN (a narrow regex) finds in each of EVENT's details, oldest first: its one
        group, or the tuple of its groups; details it does not match are left out."""
        found = []
        for detail in self.details(event):
            m = re.search(pattern, detail)
            if m:
                found.append(m.group(1) if len(m.groups()) == 1 else m.groups())
        return found

    def commands(self):
        """[(event, command key)] of the command events since the mark that name a command
        (command-run, command-dropped-..., command-failed, ...), oldest first."""
        found = [parse_event(text) for _, text in self._raw(events.category_of(events.COMMAND_RUN))]
        return [(e["event"], command_key(e["detail"])) for e in found if e and command_key(e["detail"])]

    def ran(self):
        """The keys of the commands that ran (command-run) since the mark, oldest first."""
        return [key for event, key in self.commands() if event == events.COMMAND_RUN]

    def wait_ran(self, key, timeout=10.0):
        """Waits until the command of KEY (CMD's name, "NextTrack") has run."""
        return wait_until(lambda: key in self.ran(), timeout=timeout)

    def shown(self):
        """The texts the display has shown since the mark, oldest first."""
        return self.details(events.OSD_SHOWN)

    def wait_shown(self, text, timeout=10.0):
        """Waits until the display has shown exactly TEXT."""
        return self.wait_detail(events.OSD_SHOWN, text, timeout=timeout)



def refused_hotkeys_path():
    """The file of hotkeys the system refused at the agent's last registration pass."""
    return user_dir() / "AppData" / "Local" / "Plektra" / "refused-hotkeys.txt"


# --- Libraries of a test's own ------------------------------------------------------------------

def class_folder(cls):
    """A temporary folder for a test class's library and covers, removed after its last test."""
    tmp = tempfile.TemporaryDirectory()
    cls.addClassCleanup(tmp.cleanup)
    return Path(tmp.name)


def png(width, height, rgb=(0, 0, 0)):
    """A plain RGB picture, compressed row by row: a huge one costs little to write, and its
    decoded size is still width x height."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    row = b"\0" + bytes(rgb) * width
    packer = zlib.compressobj(9)
    data = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def cover_track(name, album, picture, art_format, attributes='Artist="Ann"'):
    """A library file's track of 200 s whose cover is the file PICTURE (art_format: 1 JPEG, 2 PNG)."""
    return (f'  <track Name="{name}" {attributes} Album="{album}" Duration="200">'
            f'<artwork Format="{art_format}" picture="{win_path(picture)}"/></track>')


# --- The start-up every end-to-end file shares --------------------------------------------------

MAIN_WINDOW = AGENT_WINDOW


class AgentCase(unittest.TestCase):
    """A test that starts the agent, and the stand-in player when asked, and leaves neither running.

    start_player() starts the stand-in; start_agent() lays down config.xml, marks self.log, starts
    the agent and waits for its main window, and on request until start-up is done or until it is
    connected to the player. What a file needs of its own goes into class attributes or into a
    start method of its own that calls these:
      settings     the settings every start of the file lays down (a test's own go on top)
      end_by       how tearDown ends an agent still running: "close" (WM_CLOSE, which quits iTunes
                   when the settings say so) or "exit" (the tray menu's Exit, which leaves it)
      end_timeout  seconds given to it, and to the player, to end before they are killed
    Anything killed restarts the wineserver, so that the next test starts from a clean session."""

    settings = {}
    end_by = "close"
    end_timeout = 10

    def setUp(self):
        self.agent = None
        self.itunes = None
        self.log = AgentLog()
        # Also when a start in setUp fails, after which tearDown does not run.
        self.addCleanup(self.end_everything)

    def tearDown(self):
        self.end_everything()

    def end_everything(self):
        killed = self.end_agent()
        killed = self.end_player() or killed
        if killed:
            reset_wine()

    def start_player(self, library=None):
        self.itunes = start_itunes(library)
        return self.itunes

    def start_agent(self, settings=None, hotkeys=None, *, config=True, pretty="0.39", raw="39",
                    exe=None, cwd=None, env=None, running=False, connected=False, window_timeout=10):
        """config=False keeps the config.xml the test laid down. running: wait until start-up is
        done (the hotkeys registered, the first connection tried). connected: wait until the
        agent has subscribed to the running player's events and start-up is done."""
        if config:
            write_config(settings={**self.settings, **(settings or {})}, hotkeys=hotkeys, pretty=pretty, raw=raw)
        self.log = AgentLog()
        self.agent = Process(exe or AGENT, cwd=cwd, env=env)
        rc, _ = probe("wait", *MAIN_WINDOW, "--timeout", str(int(window_timeout * 1000)))
        self.assertEqual(rc, 0, f"the agent's main window did not appear: {self.agent.output()[-2000:]}")
        if running:
            # The window comes before the hotkeys and the rest of start-up: a look at a
            # combination (which takes it for a moment) or a suspension before then would race.
            self.assertTrue(self.log.wait_named(events.AGENT_RUNNING, timeout=10), "the agent did not finish starting")
        if connected:
            self.assertTrue(wait_until(lambda: itunes_state().get("sinks") == "1", timeout=15, interval=0.1),
                            "the agent did not connect to the player")
            self.assertTrue(self.log.wait_named(events.PLAYER_CONNECTED), self.log.texts("connect"))
            # The player thread connects while the display windows come: until start-up is done
            # the display may not have its settings yet, and a track shown then would be lost.
            self.assertTrue(self.log.wait_named(events.AGENT_RUNNING, timeout=10), "the agent did not finish starting")
        return self.agent

    def press(self, command_id):
        """Posts the command's hotkey and waits until the agent has taken the command (run or
        dropped); a track-navigation command is posted again while the guard of the one before is
        still closed. An id past the command table is only posted."""
        key = COMMANDS[command_id].key if command_id < len(COMMANDS) else None
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            mark = len(self.log.commands())
            self.assertEqual(probe("post", *MAIN_WINDOW, WM_HOTKEY, command_id)[0], 0)
            if key is None:
                return
            # The events that name this command: the previous one may still be logging what it did
            # ("play-order-started") when the player already shows it.
            taken = lambda: [event for event, k in self.log.commands()[mark:] if k == key]  # noqa: E731
            ran = wait_until(taken, timeout=5)
            self.assertTrue(ran, f"the agent did not take {key} ({command_id}): {self.log.texts('command')}")
            if ran[0] != events.COMMAND_DROPPED_NAVIGATION_CLOSED:
                return
        self.fail(f"{key} ({command_id}) stayed dropped")

    def wait_state(self, key, value, timeout=10):
        """Waits until the player's state KEY reads VALUE."""
        return wait_until(lambda: itunes_state().get(key) == value, timeout=timeout, interval=0.1)

    def ask_agent_to_end(self):
        """Asks a running agent to end, as tearDown does (end_by)."""
        if self.end_by == "exit":
            probe("post", *MAIN_WINDOW, "WM_COMMAND", str(IDM_EXIT))
        else:
            probe("post", *MAIN_WINDOW, "WM_CLOSE")

    def end_agent(self):
        """Ends the agent if it runs; True when it had to be killed."""
        if self.agent is None or not self.agent.running():
            return False
        self.ask_agent_to_end()
        try:
            self.agent.wait(self.end_timeout)
            return False
        except subprocess.TimeoutExpired:
            self.agent.kill()
            return True

    def end_player(self):
        """Ends the stand-in, the test's or one the agent started; True when one had to be killed."""
        killed = False
        if itunes_ctl("state")[0] == 0:
            stop_itunes(self.itunes, timeout=self.end_timeout)
            killed = itunes_ctl("state")[0] != 2
        if self.itunes is not None and self.itunes.running():
            self.itunes.kill()
            killed = True
        return killed


def art_files():
    """The agent's cover files in the temporary folder."""
    return sorted(p.name for p in temp_dir().glob("plk_art.*"))


class ConnectedCase(AgentCase):
    """An agent connected to a stand-in of its own, with no cover file left from before."""

    def setUp(self):
        super().setUp()
        for stale in temp_dir().glob("plk_art.*"):
            stale.unlink()
        self.start_player()
        self.start_agent(connected=True)
