#!/usr/bin/env python3
"""Checks the source tree's layering: the includes form no cycle, neither among the top folders
(each folder of src/ with its sub-folders counted as one, and pack/, fuzz/, bench/, tests/) nor
among the folders themselves; the terminal library, the archive library and the print server are
included only by their own platform folders, POSIX and signal headers only by the platform
layer (the packer reaches the system through it too), the renderer's headers only by the real
terminal's folder (and by the tests and the renderer's fuzz target), and the program includes
no stream header.

usage: check_layers.py SOURCE_ROOT
Prints one line per finding as FILE:LINE:COLUMN: error: TEXT and exits 1 when there is any."""
import os
import re
import sys

CODE_FOLDERS = ("src", "pack", "fuzz", "bench", "tests")
# Where a quoted include is looked for, in this order, after the including file's own folder: the
# program's headers by their path below src/, the packer's by their path from the top
# ("pack/encode/lzss.h").
INCLUDE_ROOTS = ("src", "tests", "fuzz", ".")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# A system header and the only folder that may include it.
OWNED_HEADERS = [
    (re.compile(r"^(term|curses|ncurses|ncursesw/.*|termcap|unctrl)\.h$"), "src/platform/terminal"),
    (re.compile(r"^lhasa\.h$"), "src/platform/archive"),
    (re.compile(r"^cups/"), "src/platform/print"),
]
# A folder whose headers only the folders and files listed may include, besides the folder itself
# and the tests, which may look inside: the renderer is the real terminal's own, and its fuzz
# target checks it.
PRIVATE_FOLDERS = [
    ("src/platform/render", ("src/platform/terminal",), ("fuzz/render.cpp",)),
]
# The stream library: linked statically, it brings its locales into the program (about half a
# megabyte of code, and pages touched at every start), so the program reads and writes files with
# the platform's calls instead.
STREAM_HEADER = re.compile(r"^(iostream|fstream|sstream|istream|ostream|iomanip|locale|ios)$")
# Headers of the operating system that only the platform layer may include, in the program and in
# the packer.
POSIX_HEADER = re.compile(
    r"^(unistd|fcntl|dirent|poll|termios|signal|dlfcn|langinfo|strings|malloc|sys/.*|linux/.*)\.h$"
    r"|^csignal$")


def source_files(root):
    for top in CODE_FOLDERS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def resolve(root, folder, header):
    """The folder of the file a quoted include names, or None for a header of the system."""
    for base in (folder,) + INCLUDE_ROOTS:
        if os.path.isfile(os.path.join(root, base, header)):
            return os.path.dirname(os.path.normpath(os.path.join(base, header)))
    return None


def top_folder(folder):
    """src/orders/x counts as src/orders; pack/x as pack."""
    parts = folder.split(os.sep)
    return os.sep.join(parts[:2]) if parts[0] == "src" and len(parts) > 1 else parts[0]


def private_findings(where, path, folder, target, header):
    """The finding of an include of a private folder's header from outside it, if it is one."""
    for private, folders, files in PRIVATE_FOLDERS:
        if (target == private and folder not in folders and path not in files
                and top_folder(folder) != "tests"):
            users = ", ".join(folders + files)
            yield f'{where}: error: "{header}" is private to {private}: only {users} may include it'


def find_cycle(graph):
    """One cycle of the folder graph as a list of folders, or None."""
    state = {}
    path = []

    def visit(node):
        state[node] = "open"
        path.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        path.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    root = sys.argv[1]
    findings = []
    graph = {}
    for path in source_files(root):
        folder = os.path.dirname(path)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, header = match.groups()
                column = match.start(2)
                where = f"{path}:{number}:{column}"
                if kind == '"':
                    target = resolve(root, folder, header)
                    if target is not None and target != folder:
                        graph.setdefault(folder, set()).add(target)
                        findings.extend(private_findings(where, path, folder, target, header))
                    continue
                # The tests may look at the outside libraries themselves.
                for pattern, owner in OWNED_HEADERS:
                    if pattern.match(header) and folder != owner and top_folder(folder) != "tests":
                        findings.append(f"{where}: error: <{header}> belongs to {owner} only")
                if STREAM_HEADER.match(header) and path.startswith("src/"):
                    findings.append(f"{where}: error: <{header}> brings the stream library's "
                                    "locales into the program")
                if (POSIX_HEADER.match(header) and path.startswith(("src/", "pack/"))
                        and not path.startswith("src/platform/")):
                    findings.append(f"{where}: error: <{header}> belongs to the platform layer")
    tops = {}
    for folder, targets in graph.items():
        for target in targets:
            if top_folder(target) != top_folder(folder):
                tops.setdefault(top_folder(folder), set()).add(top_folder(target))
    for kind, folders in (("top folders", tops), ("folders", graph)):
        cycle = find_cycle(folders)
        if cycle:
            findings.append(f"{cycle[0]}: error: {kind} include each other: " + " -> ".join(cycle))
    for finding in findings:
        print(finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
