#!/usr/bin/env python3
"""Runs the end-to-end tests (tests/e2e/test_*.py) and writes their counts for scripts/test.

Needs a running Wine session: eval "$(scripts/wine-session start)" first.
Usage: run.py [--results FILE] [-k PATTERN]"""
import argparse
import json
import sys
import unittest
from pathlib import Path

here = Path(__file__).resolve().parent
sys.path.insert(0, str(here))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--results", type=Path)
    ap.add_argument("-k", dest="pattern", action="append")
    args = ap.parse_args()

    loader = unittest.TestLoader()
    if args.pattern:
        loader.testNamePatterns = [p if "*" in p else f"*{p}*" for p in args.pattern]
    suite = loader.discover(str(here), pattern="test_*.py", top_level_dir=str(here))
    if suite.countTestCases() == 0:
        # A filter that names no test must not pass as a green run.
        print(f"e2e: no test matches {args.pattern}")
        if args.results:
            args.results.write_text(json.dumps({"passed": 0, "failed": 1, "failures": ["no test matches the filter"]}))
        return 1
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)

    # A test counts once, however many of its subtests fail.
    failures = sorted({getattr(t, "test_case", t).id() for t, _ in result.failures + result.errors})
    failed = len(failures)
    passed = result.testsRun - failed - len(result.skipped)
    if args.results:
        args.results.write_text(json.dumps({"passed": passed, "failed": failed, "failures": failures}))
    print(f"e2e: {passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
