"""The events table against the programs' sources: every event a test waits for is still written
by the agent or the settings tool, under the category the table gives it."""

import re
import unittest
from pathlib import Path

import events

ROOT = Path(__file__).resolve().parents[2]
SOURCE_DIRS = ("agent", "prefs", "common", "render")


def _sources():
    text = []
    for folder in SOURCE_DIRS:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                text.append(path.read_text(errors="replace"))
    return "\n".join(text)


class EventsTableTest(unittest.TestCase):
    def test_every_listed_event_is_written_by_the_programs(self):
        sources = _sources()
        missing = [name for name in events.EVENTS if f'"{name}"' not in sources]
        self.assertFalse(missing, f"events the tests wait for that no program writes any more: {missing}")
        # The category stands before the name in the call (a name a helper returns is left out).
        elsewhere = [f"{name} (not under {category})" for name, (category, _) in events.EVENTS.items()
                     if name not in missing and f'return "{name}"' not in sources
                     and not re.search(f'"{category}",[^;]{{0,240}}?"{name}"', sources)]
        self.assertFalse(elsewhere, f"events written under another category than the tests read: {elsewhere}")

    def test_names_are_lower_case_words_joined_by_hyphens(self):
        bad = [name for name in events.EVENTS if not re.fullmatch(r"[a-z][a-z0-9]*(-[a-z0-9]+)+", name)]
        self.assertFalse(bad, bad)


if __name__ == "__main__":
    unittest.main()
