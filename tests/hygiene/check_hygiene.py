#!/usr/bin/env python3
"""Checks that the tracked files hold nothing of one machine: no URL outside the documentation and
licence files (Markdown, the manual pages, LICENSE or COPYING), and nowhere an absolute path into
a home folder (a user's or root's), the work folder or a temporary folder (a fixed name in it; a
mktemp template, whose name holds XXXXXX, is none). System paths (under usr, etc or dev) are the
same on every machine and pass. Files with a NUL byte (archives, fuzz inputs) are data and are not
read.

usage: check_hygiene.py SOURCE_ROOT
Prints one line per finding as FILE:LINE:COLUMN: error: TEXT and exits 1 when there is any."""
import fnmatch
import os
import re
import subprocess
import sys

# The files where URLs belong: documentation and licences.
DOCUMENTATION = ("*.md", "man/*", "*.[1-9]", "*.[1-9].in", "LICENSE*", "LICENCE*", "COPYING*")

URL = re.compile(r"\b[A-Za-z][A-Za-z0-9+.-]*://[^\s\"'<>`]*")
# An absolute path starts a word: not after a name, a folder or a variable ("build/work",
# "$root/tmp/x", "${HOME}/work" are not absolute), nor as a string added to another
# (folder + "/work"). Each folder name stands in a group of its own, so that this file does not
# match itself.
START = r"(?<![\w.~$}/)-])(?<!\+ \")(?<!\+\")"
MACHINE_PATH = re.compile(START + r"(?:"
                          r"/(?:home|Users)/[\w.-]+"
                          r"|/(?:root)/"
                          r"|/(?:work)(?![\w.-])"
                          r"|(?:/var)?/(?:tmp)/[\w.%+-]+"
                          r")")
# Where a path found ends: at a blank, a quote or a separator.
PATH_END = re.compile(r"[^\s\"'`;:,()]*")
TEMPLATE = "XXXXXX"

# Paths a test must spell out because they are what it is about, never places it keeps anything
# in: the file's name, the path's folders (joined with "/" after a leading "/"), and why.
ALLOWED = [
    ("archive_test.cpp", ("tmp", "passwd"),
     "where the hostile test archives aim; the test checks that nothing appears there"),
    ("archive_test.cpp", ("tmp", "absolute_path.txt"),
     "where the hostile test archives aim; the test checks that nothing appears there"),
    ("printer_test.cpp", ("tmp", "letters.txt"), "a printer setting that is parsed, never opened"),
    ("printer_test.cpp", ("tmp", "x"), "a printer setting that is parsed, never opened"),
]


def tracked_files(root):
    listing = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True)
    if listing.returncode != 0:
        raise SystemExit(f"check_hygiene.py: error: {root} is not a git checkout: "
                         + listing.stderr.decode(errors="replace").strip())
    return sorted(name for name in listing.stdout.decode().split("\0") if name)


def is_documentation(path):
    return any(fnmatch.fnmatch(path, pattern) or fnmatch.fnmatch(os.path.basename(path), pattern)
               for pattern in DOCUMENTATION)


def allowed(path, found):
    return any(os.path.basename(path) == name and found == "/" + "/".join(folders)
               for name, folders, _ in ALLOWED)


def file_findings(root, path):
    try:
        with open(os.path.join(root, path), "rb") as source:
            data = source.read()
    except (FileNotFoundError, IsADirectoryError):
        return []  # deleted or a submodule: nothing to read
    if b"\0" in data:
        return []
    findings = []
    for number, line in enumerate(data.decode("utf-8", errors="replace").splitlines(), 1):
        if not is_documentation(path):
            for match in URL.finditer(line):
                findings.append(f"{path}:{number}:{match.start() + 1}: error: a URL outside the "
                                f"documentation: {match.group()}")
        for match in MACHINE_PATH.finditer(line):
            rest = PATH_END.match(line, match.start()).group().rstrip(".")
            if TEMPLATE in rest or allowed(path, rest):
                continue
            findings.append(f"{path}:{number}:{match.start() + 1}: error: a path of one "
                            f"machine: {rest}")
    return findings


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    root = sys.argv[1]
    findings = [finding for path in tracked_files(root) for finding in file_findings(root, path)]
    for finding in findings:
        print(finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
