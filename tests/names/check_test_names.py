#!/usr/bin/env python3
"""Checks that every test has a name of its own that stays the same from build to build: each
parameterised case is named by its case (not by its index) and prints its value by a printer of
its own (not as a memory dump, whose bytes change with every run), and no two CTest tests share a
name.

usage: check_test_names.py BUILD_DIR
Prints one line per finding as `error: TEST: TEXT` and exits 1 when there is any."""
import re
import subprocess
import sys

INDEX_NAME = re.compile(r"/[0-9]+$")
MEMORY_DUMP = re.compile(r"[0-9]+-byte object <")
CTEST_NAME = re.compile(r"^\s*Test\s+#[0-9]+: (.*)$")


def gtest_findings(unit_tests):
    """Findings in the unit tests' own list: `Suite.` lines, then indented `Name  # GetParam() =`."""
    listing = subprocess.run([unit_tests, "--gtest_list_tests"], check=True,
                             capture_output=True, text=True).stdout
    findings = []
    suite = ""
    for line in listing.splitlines():
        if not line.startswith(" "):
            suite = line.split("#")[0].strip()
            continue
        name, _, comment = line.strip().partition("#")
        test = suite + name.strip()
        if "GetParam()" not in comment:
            continue
        if INDEX_NAME.search(test):
            findings.append(f"{test}: a parameterised case named by its index; give the suite a "
                            "name generator")
        if MEMORY_DUMP.search(comment):
            findings.append(f"{test}: its value prints as raw memory; give the case a PrintTo")
    return findings


def ctest_findings(build_dir):
    listing = subprocess.run(["ctest", "--test-dir", build_dir, "-N"], check=True,
                             capture_output=True, text=True).stdout
    findings = []
    seen = set()
    for line in listing.splitlines():
        match = CTEST_NAME.match(line)
        if not match:
            continue
        name = match.group(1)
        if name in seen:
            findings.append(f"{name}: two CTest tests share this name")
        seen.add(name)
        if "GetParam()" in name:
            findings.append(f"{name}: the CTest name carries the printed value")
    if not seen:
        findings.append(f"{build_dir}: CTest lists no test")
    return findings


def main():
    if len(sys.argv) != 2:
        print("usage: check_test_names.py BUILD_DIR", file=sys.stderr)
        return 2
    build_dir = sys.argv[1]
    findings = gtest_findings(build_dir + "/unit_tests") + ctest_findings(build_dir)
    for finding in findings:
        print(f"error: {finding}")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
