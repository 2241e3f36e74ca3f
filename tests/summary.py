#!/usr/bin/env python3
"""Adds up the test results of every tier and prints the summary line scripts/test ends with."""
import argparse
import json
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("results", type=Path)
    ap.add_argument("--extra-failures", type=int, default=0)
    args = ap.parse_args()

    passed = failed = 0
    failures = []
    for tree in ("native", "native-asan", "win32"):
        for log in sorted((args.results / tree).glob("*.log")):
            name = log.stem
            xml = log.with_suffix(".xml")
            rc_file = log.with_suffix(".rc")
            if not xml.exists():
                failed += 1
                failures.append(f"{tree}/{name}: crashed or gave no report")
                continue
            suites = ET.parse(xml).getroot()
            for case in suites.iter("testcase"):
                if case.get("result") == "skipped" or case.find("skipped") is not None:
                    continue
                if case.find("failure") is not None:
                    failed += 1
                    failures.append(f"{tree}/{name}: {case.get('classname')}.{case.get('name')}")
                else:
                    passed += 1
            if rc_file.exists() and not any(f.startswith(f"{tree}/{name}:") for f in failures):
                failed += 1
                failures.append(f"{tree}/{name}: exit code {rc_file.read_text().strip()}")

    fuzz = args.results / "fuzz" / "rc"
    if fuzz.exists():
        if fuzz.read_text().strip() == "0":
            passed += 1
        else:
            failed += 1
            failures.append("fuzz: config.xml round trip (log: fuzz/fuzz.log)")

    e2e = args.results / "e2e" / "results.json"
    if e2e.exists():
        data = json.loads(e2e.read_text())
        passed += data["passed"]
        failed += data["failed"]
        failures += [f"e2e: {name}" for name in data["failures"]]
    else:
        failed += 1
        failures.append("e2e: the runner gave no report")

    failed += args.extra_failures
    if args.extra_failures:
        failures.append("benchmark smoke run")

    for f in failures:
        print(f"FAILED {f}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
