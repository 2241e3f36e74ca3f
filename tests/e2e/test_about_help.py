"""The about box (version lines, several at once, closed by OK, the close button and Escape),
the help file plektra.chm (topics, window type, contents, index, links and pictures inside it)
and the tray's Help opening it."""
import html.parser
import re
import subprocess
import tempfile
import unittest
from pathlib import Path

import plk
from names import BM_CLICK, IDM_ABOUT, IDM_HELP, SC_CLOSE, WM_COMMAND, WM_SYSCOMMAND
from test_shell import AGENT_WINDOW, QUIET, ShellCase

ABOUT = ("--title", "About Plektra...", "--scope", "top")
CHM = plk.BIN / "plektra.chm"

# Every page of the help: the agent's topic and those of the settings tool's six pages.
TOPICS = ["main.htm", "display.htm", "album_art.htm", "start_shut.htm", "misc.htm", "hotkeys.htm", "layout.htm"]


def topics_named_in_the_code():
    """The pages the programs' sources open in the window type main ("page.htm>main")."""
    found = set()
    for folder in ("agent", "prefs", "common"):
        for source in (plk.ROOT / folder).rglob("*"):
            if source.suffix in (".cpp", ".h", ".rc"):
                found.update(re.findall(r'"([A-Za-z0-9_]+\.htm)>main"', source.read_text(errors="replace")))
    return found


class AboutBoxTest(ShellCase):
    def about_boxes(self, *only):
        return plk.probe("list", *ABOUT, *only)[1]

    def open_about(self, count):
        self.post(WM_COMMAND, IDM_ABOUT)
        # A box is listed from its creation on, before it has been placed and shown.
        self.assertTrue(plk.wait_until(lambda: len(self.about_boxes("--visible")) == count, timeout=5),
                        f"expected {count} about boxes shown, have {self.about_boxes('--visible')} "
                        f"of {self.about_boxes()}")

    def rect(self, box):
        rc, out = plk.probe("rect", "--hwnd", box)
        self.assertEqual(rc, 0)
        return tuple(map(int, out[0].split()))

    def assert_cascaded(self, first, second):
        """The boxes, both shown, lie one caption's step apart, down and right, at the same size.
        A box is placed before it is shown, so what is read here is final; should it not be, the
        failure says whether the boxes came to cascade a moment later (placed after being shown)
        or stayed so (placed wrong)."""
        rects = lambda: {first: self.rect(first), second: self.rect(second)}

        def cascaded(found):
            (x1, y1, r1, b1), (x2, y2, r2, b2) = sorted(found.values())
            return x2 - x1 > 0 and x2 - x1 == y2 - y1 and (r2 - x2, b2 - y2) == (r1 - x1, b1 - y1)

        shown = rects()
        if cascaded(shown):
            return
        later = plk.wait_until(lambda: cascaded(rects()), timeout=2)
        self.fail(f"the boxes do not cascade once shown: {shown}; "
                  + (f"they do a moment later: {rects()}" if later else f"nor 2 s later: {rects()}")
                  + f"; shown: {self.about_boxes('--visible')}")

    def about_text(self, box):
        # A box just listed may still be filling in its controls.
        read = lambda: plk.wine(plk.PROBE, "text", "--hwnd", box, "--child-id", "1008")
        self.assertTrue(plk.wait_until(lambda: read()[0] == 0, timeout=5), "the about box has no text")
        return read()[1].rstrip("\n").split("\n")

    def test_two_boxes_at_once_with_the_version_closed_by_ok_close_button_and_escape(self):
        plk.write_config(settings={**QUIET, "StartiTunesAtStart": 0}, raw="1234", pretty="0.39 beta")
        self.start_agent_keeping_config()
        self.open_about(1)
        self.open_about(2)
        first, second = self.about_boxes()
        # The second cascades from the first instead of hiding it exactly.
        self.assert_cascaded(first, second)
        for box in (first, second):
            lines = self.about_text(box)
            self.assertEqual(lines[:3], ["Plektra 0.39 beta", "Build: 1234", ""])
            self.assertGreater(len(lines), 3, "no closing lines")
        self.assertEqual(plk.probe("info", "--hwnd", first)[1][1:3], ["class=#32770", "title=About Plektra..."])

        # "&OK" closes its own box only.
        self.assertEqual(plk.probe("send", "--hwnd", first, "--child-id", "1001", str(BM_CLICK))[0], 0)
        self.assertTrue(plk.wait_until(lambda: self.about_boxes() == [second], timeout=3), self.about_boxes())
        # The caption's close button.
        plk.probe("post", "--hwnd", second, str(WM_SYSCOMMAND), str(SC_CLOSE))
        self.assertTrue(plk.wait_until(lambda: self.about_boxes() == [], timeout=3), "the close button did not close it")
        # Escape, pressed on the keyboard once the box has it.
        self.open_about(1)
        box = self.about_boxes()[0]
        plk.probe("foreground", "--hwnd", box)
        on_box = plk.wait_until(lambda: plk.focused_window_name() == "About Plektra...", timeout=5)
        self.assertTrue(on_box, f"the about box did not take the keyboard; it is on {plk.focused_window_name()!r}")
        subprocess.call(["xdotool", "key", "Escape"])
        self.assertTrue(plk.wait_until(lambda: self.about_boxes() == [], timeout=3),
                        f"Escape did not close it; the keyboard is on {plk.focused_window_name()!r}")
        self.assertTrue(self.agent.running())

    def test_empty_version_attributes_leave_the_labels_alone(self):
        plk.write_config(settings={**QUIET, "StartiTunesAtStart": 0}, raw="", pretty="")
        self.start_agent_keeping_config()
        self.open_about(1)
        self.assertEqual(self.about_text(self.about_boxes()[0])[:2], ["Plektra ", "Build: "])

    def start_agent_keeping_config(self):
        self.start_agent(config=False)


class _Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.refs, self.anchors = [], set()

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "a" and "name" in attrs:
            self.anchors.add(attrs["name"])
        for key in ("href", "src"):
            if attrs.get(key):
                self.refs.append((tag, attrs[key]))


def chmls(*args):
    return subprocess.run(["chmls", *map(str, args)], capture_output=True, text=True, timeout=60).stdout


class HelpFileTest(unittest.TestCase):
    def setUp(self):
        self.assertTrue(CHM.is_file(), f"{CHM} was not built")

    def names(self):
        return {line.strip() for line in chmls("-n", "list", CHM).splitlines() if line.startswith("/")}

    def test_holds_every_topic_in_the_main_window_type_with_contents_and_index(self):
        names = self.names()
        named = topics_named_in_the_code()
        self.assertIn("main.htm", named, "the agent's help topic was not found in its sources")
        for topic in set(TOPICS) | named:
            self.assertIn("/" + topic, names)
        windows = chmls("printwindows", CHM)
        self.assertRegex(windows, r"WindowType\s*:\s*main\b")
        self.assertRegex(windows, r"Title Bar Text\s*:\s*Plektra Help\b")
        self.assertRegex(chmls("printsystem", CHM), r"Default Window from \[options\]\s*:main")
        with tempfile.TemporaryDirectory() as tmp:
            chmls("extracttoc", CHM, Path(tmp) / "toc.hhc")
            chmls("extractindex", CHM, Path(tmp) / "index.hhk")
            toc = (Path(tmp) / "toc.hhc").read_text(errors="replace")
            index = (Path(tmp) / "index.hhk").read_text(errors="replace")
        for topic in TOPICS:
            self.assertIn(f'value="{topic}"', toc, f"{topic} is not in the table of contents")
        self.assertGreaterEqual(len(re.findall(r'name="Name"', index)), 20, "the index is (nearly) empty")
        self.assertIn('value="Hotkey refused"', index)
        # Every group of commands, and removing the program, can be looked up.
        for name in ("Volume", "Rating", "Shuffle", "Repeat", "Sleep timer", "Tags", "Uninstall"):
            self.assertIn(f'value="{name}"', index)

    def test_every_link_and_picture_resolves_inside_the_file(self):
        names = self.names()
        with tempfile.TemporaryDirectory() as tmp:
            chmls("extractall", CHM, tmp)
            pages = {}
            for topic in TOPICS:
                parser = _Links()
                parser.feed((Path(tmp) / topic).read_text(encoding="utf-8"))
                pages[topic] = parser
            chmls("extractindex", CHM, Path(tmp) / "index.hhk")
            index = (Path(tmp) / "index.hhk").read_text(errors="replace")
        # The index's entries lead to pages and places that are there.
        for local in re.findall(r'name="Local" value="([^"]*)"', index):
            with self.subTest(index=local):
                target, _, anchor = local.partition("#")
                self.assertIn(target, pages)
                if anchor:
                    self.assertIn(anchor, pages[target].anchors)
        for topic, parser in pages.items():
            self.assertTrue(parser.refs, f"{topic} links nothing")
            for tag, ref in parser.refs:
                with self.subTest(page=topic, ref=ref):
                    self.assertNotRegex(ref, r"^[a-z]+:", "links out of the help file")
                    target, _, anchor = ref.partition("#")
                    target = target or topic
                    self.assertIn("/" + target, names)
                    if anchor:
                        self.assertIn(anchor, pages[target].anchors)
        for picture in ("plektra-running.png", "page-display.png", "page-album-art.png", "page-layout.png",
                        "page-misc.png", "page-startup.png", "page-hotkeys.png"):
            self.assertIn("/images/" + picture, names)


class TrayHelpTest(ShellCase):
    def test_help_opens_the_help_file_in_its_main_window(self):
        # Started from elsewhere, as from the Run key at log-on: help is found beside the agent.
        self.start_agent({"StartiTunesAtStart": 0}, cwd=plk.temp_dir())
        self.post(WM_COMMAND, IDM_HELP)
        rc, _ = plk.probe("wait", "--class", "HH Parent", "--title", "Plektra Help", "--scope", "top",
                          "--visible", "--timeout", "10000")
        self.assertEqual(rc, 0, "no help window")
        info = dict(line.split("=", 1) for line in plk.probe("info", "--class", "HH Parent")[1])
        self.assertEqual(info["pid"], plk.probe("pid", *AGENT_WINDOW)[1][0], "the help window is not the agent's")


if __name__ == "__main__":
    unittest.main()
