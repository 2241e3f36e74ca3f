"""Opens PlektraPrefs in the running Wine session and saves a picture of each page of its sheet.
Run through scripts/prefs-screenshots, which sets up the session."""
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))
import plk  # noqa: E402

PREFS = plk.BIN / "PlektraPrefs.exe"
SHEET = ("--title", "Plektra Settings", "--class", "#32770")
PSM_SETCURSEL, PSM_PRESSBUTTON, PSBTN_CANCEL = 0x0465, 0x0471, 5
LB_SETCURSEL, WM_COMMAND, LBN_SELCHANGE = 0x0186, 0x0111, 1
PAGES = ["display", "album-art", "startup", "misc", "hotkeys", "layout"]
TITLES = ["Display Options", "Album Art Options", "Startup/Shutdown", "Miscellaneous Options", "Hotkeys", "Layout"]
SHOW_SETTINGS = 25  # a command whose binding uses every modifier but Alt


def probe(*args):
    rc, lines = plk.probe(*args)
    if rc != 0:
        raise SystemExit(f"prefs-screenshots: plk-probe {' '.join(args)} failed")
    return lines


def main(out):
    out.mkdir(parents=True, exist_ok=True)
    plk.write_config(settings={"ShowSplash": 0, "AULevel": 1})
    sheet_process = plk.Process(PREFS)
    try:
        sheet = probe("wait", *SHEET, "--visible", "--timeout", "15000")[0]
        x_window = subprocess.run(["xdotool", "search", "--name", "^Plektra Settings$"], capture_output=True,
                                  text=True, check=True).stdout.split()[0]
        for index, name in enumerate(PAGES):
            probe("send", "--hwnd", sheet, str(PSM_SETCURSEL), str(index))
            if name == "hotkeys":
                page = probe("find", "--hwnd", sheet, "--child", "#32770", "--child-text", TITLES[index])[0]
                probe("send", "--hwnd", page, "--child-id", "1054", str(LB_SETCURSEL), str(SHOW_SETTINGS))
                commands = probe("find", "--hwnd", page, "--child-id", "1054")[0]
                probe("send", "--hwnd", page, str(WM_COMMAND), str(LBN_SELCHANGE << 16 | 1054), commands)
            time.sleep(0.5)  # let the page paint
            target = out / f"page-{name}.png"
            subprocess.run(["import", "-window", x_window, str(target)], check=True)
            print(f"prefs-screenshots: {target}")
    finally:
        plk.probe("post", *SHEET, str(PSM_PRESSBUTTON), str(PSBTN_CANCEL))
        try:
            sheet_process.wait(10)
        except subprocess.TimeoutExpired:
            sheet_process.kill()


if __name__ == "__main__":
    main(Path(sys.argv[1]))
