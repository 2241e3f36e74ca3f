#!/usr/bin/env python3
"""Runs the end-to-end tests (tests/e2e/test_*.py) and writes their counts for scripts/test.

Needs a running Wine session: eval "$(scripts/wine-session start)" first. With --jobs N (or
PLK_E2E_JOBS=N) the test files are spread over N Wine sessions of their own (PLK_SESSION-e1 ...),
each running its files one after the other, and the counts are added up.
Usage: run.py [--results FILE] [-k PATTERN] [--jobs N]"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

here = Path(__file__).resolve().parent
root = here.parents[1]
sys.path.insert(0, str(here))


def modules_of(suite):
    """The test files (module names) a suite's tests come from, in order."""
    names = []
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            names += [n for n in modules_of(test) if n not in names]
        elif type(test).__module__ not in names:
            names.append(type(test).__module__)
    return names


def session_env(name):
    """Starts the Wine session `name` and returns the environment to run its tests in."""
    env = dict(os.environ, PLK_SESSION=name)
    out = subprocess.run([str(root / "scripts" / "wine-session"), "start"], env=env, check=True,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    for line in out.splitlines():
        if line.startswith("export ") and "=" in line:
            key, value = line[len("export "):].split("=", 1)
            env[key] = value.strip("'")
    return env


def expected_seconds(modules):
    """How long each file takes alone in a session, as measured here (seconds.json, written from a
    run's "e2e seconds" lines); a file not measured yet counts by its size at the measured files'
    rate."""
    size = {m: (here / f"{m}.py").stat().st_size for m in modules}
    try:
        known = json.loads((here / "seconds.json").read_text())
    except (OSError, ValueError):
        known = {}
    measured = [m for m in modules if isinstance(known.get(m), (int, float))]
    rate = (sum(known[m] for m in measured) / sum(size[m] for m in measured)) if measured else 1.0
    return {m: known[m] if m in measured else size[m] * rate for m in modules}


def failed_logs_dir():
    """Where the diagnostics logs of failed tests are kept (beside scripts/test's results)."""
    build = Path(os.environ.get("PLK_BUILD", root / "build"))
    return build / "results" / "e2e" / "failed"


class TimedResult(unittest.TextTestResult):
    """Also adds up how long each file's tests took, and keeps the programs' diagnostics logs of a
    test that fails (the next test's start empties them): a failure seen once can still be read."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.seconds = {}

    def keep_logs(self, test):
        import plk  # needs the session's WINEPREFIX, so only once a test runs
        name = re.sub(r"[^\w.-]", "_", test.id())[:150]
        folder = failed_logs_dir()
        for log in (plk.agent_log_path(), plk.prefs_log_path()):
            try:
                folder.mkdir(parents=True, exist_ok=True)
                shutil.copyfile(log, folder / f"{name}.{log.name}")
            except OSError:
                pass

    def addFailure(self, test, err):
        super().addFailure(test, err)
        self.keep_logs(test)

    def addError(self, test, err):
        super().addError(test, err)
        self.keep_logs(test)

    def addSubTest(self, test, subtest, err):
        super().addSubTest(test, subtest, err)
        if err is not None:
            self.keep_logs(subtest)

    def startTest(self, test):
        self._started = time.monotonic()
        super().startTest(test)

    def stopTest(self, test):
        super().stopTest(test)
        module = type(getattr(test, "test_case", test)).__module__
        self.seconds[module] = self.seconds.get(module, 0.0) + time.monotonic() - self._started


def run_parallel(args, modules, jobs):
    """Each job runs its share of the files in a Wine session of its own; the longest files go
    first, each to the job with the least work so far."""
    cost = expected_seconds(modules)
    shares = [[] for _ in range(jobs)]
    for m in sorted(modules, key=lambda m: -cost[m]):
        min(shares, key=lambda share: sum(cost[x] for x in share)).append(m)
    base = os.environ.get("PLK_SESSION", "main")
    workers = []
    for i, share in enumerate(s for s in shares if s):
        name = f"{base}-e{i + 1}"
        results = Path(tempfile.mkstemp(prefix="plk-e2e-", suffix=".json")[1])
        log = tempfile.TemporaryFile()
        argv = [sys.executable, str(here / "run.py"), "--results", str(results), "--jobs", "1"]
        argv += [a for m in share for a in ("--module", m)]
        argv += [a for p in args.pattern or [] for a in ("-k", p)]
        env = session_env(name)
        workers.append((name, env, results, log, subprocess.Popen(argv, env=env, stdout=log,
                                                                   stderr=subprocess.STDOUT)))
    passed = failed = 0
    failures = []
    seconds = {}
    for name, env, results, log, proc in workers:
        proc.wait()
        subprocess.call([str(root / "scripts" / "wine-session"), "stop"], env=env,
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        log.seek(0)
        print(f"---- Wine session {name}")
        print(log.read().decode("utf-8", "replace"), flush=True)
        try:
            counts = json.loads(results.read_text())
        except (OSError, ValueError):
            counts = {"passed": 0, "failed": 1, "failures": [f"the tests of session {name} gave no results"]}
        results.unlink(missing_ok=True)
        passed += counts["passed"]
        failed += counts["failed"]
        failures += counts["failures"]
        seconds.update(counts.get("seconds", {}))
    return passed, failed, failures, seconds


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--results", type=Path)
    ap.add_argument("-k", dest="pattern", action="append")
    ap.add_argument("--jobs", type=int, default=int(os.environ.get("PLK_E2E_JOBS", "1")))
    ap.add_argument("--module", action="append", help="only the tests of this file (a module name)")
    args = ap.parse_args()

    loader = unittest.TestLoader()
    if args.pattern:
        loader.testNamePatterns = [p if "*" in p else f"*{p}*" for p in args.pattern]
    if args.module:
        suite = unittest.TestSuite(loader.loadTestsFromName(m) for m in args.module)
    else:
        suite = loader.discover(str(here), pattern="test_*.py", top_level_dir=str(here))
    if suite.countTestCases() == 0:
        # A filter that names no test must not pass as a green run.
        print(f"e2e: no test matches {args.pattern}")
        if args.results:
            args.results.write_text(json.dumps({"passed": 0, "failed": 1, "failures": ["no test matches the filter"]}))
        return 1
    modules = modules_of(suite)
    if args.jobs > 1 and len(modules) > 1:
        passed, failed, failures, seconds = run_parallel(args, modules, min(args.jobs, len(modules)))
    else:
        result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout, resultclass=TimedResult).run(suite)
        seconds = {m: round(t, 1) for m, t in result.seconds.items()}
        # A test counts once, however many of its subtests fail.
        failures = sorted({getattr(t, "test_case", t).id() for t, _ in result.failures + result.errors})
        failed = len(failures)
        passed = result.testsRun - failed - len(result.skipped)
    if args.results:
        args.results.write_text(json.dumps({"passed": passed, "failed": failed, "failures": failures,
                                            "seconds": seconds}))
    print("e2e seconds: " + json.dumps(dict(sorted(seconds.items()))))
    print(f"e2e: {passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
