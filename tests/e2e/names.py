"""The names and numbers the end-to-end tests share with the programs, read from where the
programs define them, so that a renumbered message, menu item or command cannot leave a test
pressing the wrong one:
- the agent's private messages and its window's name, from common/ControlMessages.h;
- the tray menu's items, from agent/shell/res/Resource.h;
- the display's and the prompt's window class and title, from agent/osd/OsdWindow.cpp and
  agent/osd/InputPrompt.cpp; the titles of the settings sheet, the about box and the update box,
  from prefs/PrefsMain.cpp, agent/shell/res/PlektraAgent.rc and agent/shell/UpdateCheck.h;
- the update check's answer to the main window (agent/shell/UpdateCheck.h) and the hook thread's
  test request to drop its hook (agent/commands/ShortcutHook.cpp);
- the commands, from tests/common/fixtures/commands.txt (the command table's golden list, which
  common_tests holds to the table itself): CMD.NextTrack is Next Track's number for WM_HOTKEY.
Windows' own message numbers that the tests send are listed once below."""
import re
import types
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def _source(path):
    return (ROOT / path).read_text(encoding="utf-8")


def _found(pattern, text, what):
    found = re.findall(pattern, text)
    if not found:
        raise RuntimeError(f"tests/e2e/names.py: found no {what}; did its definition move?")
    return found


# The agent's private messages (WM_APP + n) and its main window's class and title.
_control = _source("common/ControlMessages.h")
WM_APP = int(_found(r"kWmApp = (0x[0-9A-Fa-f]+);", _control, "kWmApp")[0], 16)
MESSAGES = {name: WM_APP + int(n)
            for name, n in _found(r"constexpr unsigned (WM_\w+) = kWmApp \+ (\d+);", _control, "private message")}
AGENT_WINDOW_NAME = _found(r'kAgentWindowName\[\] = L"([^"]*)"', _control, "kAgentWindowName")[0]

# The update check's answer to the main window, which another program may post too.
WM_UPDATECHECKED = int(_found(r"WM_UPDATECHECKED = WM_APP \+ (\d+);", _source("agent/shell/UpdateCheck.h"),
                              "WM_UPDATECHECKED")[0]) + WM_APP
# A thread message of the hook thread (with its cookie): remove the hook, as Windows removes one
# that answered too late.
_hook = _source("agent/commands/ShortcutHook.cpp")
DROP_HOOK = WM_APP + int(_found(r"kMsgDrop = WM_APP \+ (\d+);", _hook, "kMsgDrop")[0])
DROP_COOKIE = int(_found(r"kDropCookie = (0x[0-9A-Fa-f]+);", _hook, "kDropCookie")[0], 16)

# The titles of the settings tool's sheet, the about box and the update check's box.
SETTINGS_TITLE = _found(r'kSheetCaption\[\] = L"([^"]*)"', _source("prefs/PrefsMain.cpp"), "kSheetCaption")[0]
ABOUT_TITLE = _found(r'IDD_ABOUT DIALOGEX[^\n]*\n(?:[^\n]*\n)*?CAPTION "([^"]*)"',
                     _source("agent/shell/res/PlektraAgent.rc"), "the about box's caption")[0]
UPDATE_TITLE = _found(r'kUpdateCaption\[\] = L"([^"]*)"', _source("agent/shell/UpdateCheck.h"), "kUpdateCaption")[0]

# The tray menu's items.
MENU = {name: int(n) for name, n in _found(r"#define (IDM_\w+) (\d+)", _source("agent/shell/res/Resource.h"), "IDM_")}


def _display_names(path):
    (cls, title), = _found(r'L"(PLK_\w+)", L"(PLK_\w+)"', _source(path), f"window class and title in {path}")
    return cls, title


OSD_CLASS, OSD_TITLE = _display_names("agent/osd/OsdWindow.cpp")
PROMPT_CLASS, PROMPT_TITLE = _display_names("agent/osd/InputPrompt.cpp")


def agent_window(scope="top"):
    """plk-probe's arguments for the agent's main window."""
    return ("--class", AGENT_WINDOW_NAME, "--title", AGENT_WINDOW_NAME, "--scope", scope)


AGENT_WINDOW = agent_window()
OSD_WINDOW = ("--class", OSD_CLASS, "--title", OSD_TITLE)
PROMPT_WINDOW = ("--class", PROMPT_CLASS, "--title", PROMPT_TITLE)


class Command:
    """One row of the command table, as tests/common/fixtures/commands.txt lists it."""

    def __init__(self, columns):
        (slot, cid, self.key, self.name, self.default, register_at, save_at, self.needs, self.guard,
         foreground, self.prompt, shows, self.with_session) = columns
        self.slot, self.id = int(slot), int(cid)
        self.register_at, self.save_at = int(register_at), int(save_at)
        self.foreground = foreground == "foreground"
        self.shows_track = shows == "track"


def _commands():
    lines = _source("tests/common/fixtures/commands.txt").splitlines()
    rows = [Command(line.split("\t")) for line in lines if line and not line.startswith("#")]
    return sorted(rows, key=lambda c: c.id)


# Every command by CommandId (COMMANDS[id]), by its key under <hotkeys> (COMMAND["PlayPause"]),
# and its number by that key (CMD.PlayPause).
COMMANDS = _commands()
COMMAND = {c.key: c for c in COMMANDS}
CMD = types.SimpleNamespace(**{c.key: c.id for c in COMMANDS})

# Windows' own messages and values the tests send or read.
WM_NULL = 0x0000
WM_CLOSE = 0x0010
WM_HELP = 0x0053
WM_DISPLAYCHANGE = 0x007E
WM_KEYDOWN = 0x0100
WM_COMMAND = 0x0111
WM_SYSCOMMAND = 0x0112
WM_LBUTTONDBLCLK = 0x0203
WM_RBUTTONDOWN = 0x0204
WM_PASTE = 0x0302
WM_HOTKEY = 0x0312
SC_CLOSE = 0xF060
VK_ESCAPE = 0x1B
BM_GETCHECK, BM_CLICK = 0x00F0, 0x00F5
MOD_ALT, MOD_CTRL, MOD_SHIFT, MOD_WIN = 1, 2, 4, 8
PSM_SETCURSEL, PSM_PRESSBUTTON = 0x0465, 0x0471
PSBTN_OK, PSBTN_APPLYNOW, PSBTN_CANCEL = 3, 4, 5
NIN_BALLOONUSERCLICK = 0x0405
DIALOG_CLASS, MENU_CLASS = "#32770", "#32768"  # the system's classes of dialog boxes and menus

globals().update(MESSAGES)
globals().update(MENU)
