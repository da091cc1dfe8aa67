#!/usr/bin/env python3
"""Checks the source tree's layering: the folders' includes form no cycle, the terminal library,
the archive library and the print server are included only by their own platform folders, and
POSIX and signal headers only by the platform layer.

usage: check_layers.py SOURCE_ROOT
Prints one line per finding as FILE:LINE:COLUMN: error: TEXT and exits 1 when there is any."""
import os
import re
import sys

CODE_FOLDERS = ("src", "tools", "fuzz", "bench")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# A system header and the only folder that may include it.
OWNED_HEADERS = [
    (re.compile(r"^(term|curses|ncurses|ncursesw/.*|termcap|unctrl)\.h$"), "src/platform/term"),
    (re.compile(r"^lhasa\.h$"), "src/platform/archive"),
    (re.compile(r"^cups/"), "src/platform/print"),
]
# Headers of the operating system that only the platform layer may include.
POSIX_HEADER = re.compile(
    r"^(unistd|fcntl|dirent|poll|termios|signal|dlfcn|langinfo|strings|malloc|sys/.*|linux/.*)\.h$"
    r"|^csignal$")


def source_files(root):
    for top in CODE_FOLDERS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    yield os.path.relpath(os.path.join(folder, name), root)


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
                    target = os.path.dirname(os.path.join("src", header))
                    if not os.path.exists(os.path.join(root, "src", header)):
                        target = os.path.dirname(os.path.normpath(os.path.join(folder, header)))
                    if target != folder:
                        graph.setdefault(folder, set()).add(target)
                    continue
                for pattern, owner in OWNED_HEADERS:
                    if pattern.match(header) and folder != owner:
                        findings.append(f"{where}: error: <{header}> belongs to {owner} only")
                if (POSIX_HEADER.match(header) and path.startswith("src/")
                        and not path.startswith("src/platform/")):
                    findings.append(f"{where}: error: <{header}> belongs to the platform layer")
    cycle = find_cycle(graph)
    if cycle:
        findings.append(f"{cycle[0]}: error: folders include each other: " + " -> ".join(cycle))
    for finding in findings:
        print(finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
