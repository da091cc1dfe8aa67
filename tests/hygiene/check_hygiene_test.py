#!/usr/bin/env python3
"""The hygiene check on planted files in a git repository of its own: each URL outside the
documentation and each machine path is reported at its place, and nothing else is (documentation,
licences, mktemp templates, system paths, relative paths, the allowed cases, data, untracked
files).

usage: check_hygiene_test.py"""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_hygiene.py")

# The planted names, in pieces, so that this file does not carry what it plants.
URL = "https" + "://example.org/catalog"
HOME = "/" + "home/alice"
ROOT_HOME = "/" + "root"
WORK = "/" + "work"
TMP = "/" + "tmp"
VAR_TMP = "/" + "var" + TMP

# (file, text, the findings' FILE:LINE:COLUMN)
PLANTED = [
    ("src/app.cpp",
     f"// from {URL}\n"
     f'const char* kCatalogue = "{HOME}/catalogue";\n'
     f'std::string scratch = "{TMP}/catalog-run";\n',
     ["src/app.cpp:1:9", "src/app.cpp:2:27", "src/app.cpp:3:24"]),
    (".gitignore", f"/build/\n{WORK}/\n", [".gitignore:2:1"]),
    ("scripts/setup",
     f"cd {ROOT_HOME}/catalog\n"
     f"cp letter {VAR_TMP}/letter\n"
     f"exec {WORK}\n",
     ["scripts/setup:1:4", "scripts/setup:2:11", "scripts/setup:3:6"]),
    ("README.md", f"Read {URL}; the clone was made in {WORK}/main.\n", ["README.md:1:57"]),
    # An allowed path is allowed only in its own file.
    ("tests/order_test.cpp", f'Choose("{TMP}/x");\n', ["tests/order_test.cpp:1:9"]),
]
CLEAN = [
    ("src/run.cpp",
     'auto folder = parent + "' + WORK + '";\n'
     'const char* kNull = "/dev/null";\n'
     'const char* kEntries = "/usr/share/terminfo";\n'),
    ("scripts/test.sh",
     f"root=$(mktemp -d {TMP}/catalog-cups.XXXXXX)\n"
     f"scratch=${{TMPDIR:-{TMP}}}\n"
     f'rm -rf "$root{TMP}/x" build{WORK}/y "${{HOME}}{WORK}"\n'),
    ("man/catalog.1.in", f".UR {URL}\n"),
    ("LICENSE", f"See {URL}.\n"),
    ("docs/guide.md", f"See {URL}.\n"),
    ("tests/printer_test.cpp", f'{{"{TMP}/x", PrinterChannel::kNone, "{TMP}/x"}},\n'),
    ("tests/fixtures/hostile.lzh", f"\0\0-lh0-{URL}{TMP}/passwd\0".encode("latin-1")),
]


def make_repository(folder, files, untracked=()):
    subprocess.run(["git", "init", "-q", folder], check=True)
    for name, text in list(files) + list(untracked):
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(text if isinstance(text, bytes) else text.encode())
    subprocess.run(["git", "-C", folder, "add", "--", *[name for name, _ in files]], check=True)


def run_check(folder):
    return subprocess.run([sys.executable, CHECK, folder], capture_output=True, text=True)


class CheckHygiene(unittest.TestCase):
    def test_reports_each_planted_place_and_nothing_else(self):
        with tempfile.TemporaryDirectory() as folder:
            make_repository(folder, [(name, text) for name, text, _ in PLANTED] + CLEAN,
                            untracked=[("notes.txt", f"{URL} {HOME}/x\n")])
            result = run_check(folder)
        places = [line.split(": error: ")[0] for line in result.stdout.splitlines()]
        expected = sorted(place for _, _, found in PLANTED for place in found)
        self.assertEqual(places, expected, result.stdout)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, "")

    def test_passes_a_clean_repository(self):
        with tempfile.TemporaryDirectory() as folder:
            make_repository(folder, CLEAN)
            result = run_check(folder)
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "", ""))

    def test_fails_outside_a_git_checkout(self):
        with tempfile.TemporaryDirectory() as folder:
            result = run_check(folder)
        self.assertEqual(result.returncode, 1)
        self.assertIn("not a git checkout", result.stderr)


if __name__ == "__main__":
    unittest.main()
