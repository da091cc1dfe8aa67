#!/usr/bin/env python3
"""Search benchmark: "/" over the whole catalogue, beside an independent archiver and grep.

Usage: python3 bench/search_bench.py BUILD_DIR [--runs 10]

Two catalogues: the demo as the build packs it, searched for "comet", and a generated one of 200
listings of 885 lines (about 13 MB of text), searched for "muhle" (found in many lines, as
"Mühle", by folding the accent). For each, the median of RUNS runs of:

- ours: the program in an 80 x 25 pseudo-terminal at the main menu; "/" and the text are typed,
  and the figure is the time from the write of Enter to the last byte of the drawn found lines
  (the output idle for 150 ms once their title has shown). Each run is a fresh process in a
  fresh folder that holds only the archive.
- peer: `lhasa pq ARCHIVE | grep -ci TEXT`, the same archive decoded and searched by an
  independent archiver and grep (no accents folded, nothing drawn), from start to exit.

Goals: 30 ms for the demo, 500 ms for the large catalogue. When farm-bench is installed, it also
times BUILD_DIR/search_once (the search without a screen, as a whole process) beside the peer.
The script reports; it exits 0 once the table is printed, whatever the figures. See
bench/README.md.
"""

import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import terminal_bench as tb  # noqa: E402  (the pseudo-terminal sessions)

LARGE_CATEGORIES = 20
LISTINGS_PER_CATEGORY = 10
LISTING_LINES = 885
LINE_WIDTH = 73
GOALS_MS = {"demo": 30.0, "large": 500.0}
TEXTS = {"demo": "comet", "large": "muhle"}
TITLE_MARK = "lines found"

WORDS = ("arcade", "ledger", "chess", "budget", "diary", "garden", "recipe", "stamp", "coin",
         "guitar", "fitness", "league", "maze", "puzzle", "invoice", "label", "paint", "font",
         "clock", "alarm", "EGA", "VGA", "mouse", "menu", "disk", "print", "shareware", "Café",
         "Mühle", "demo", "files", "fast", "score", "drum", "music", "diet", "cards", "draw")


def write_large_catalogue(folder):
    """The generated catalogue's texts (UTF-8, LF), seeded so that every run is the same."""
    rng = random.Random(1992)
    os.makedirs(folder)

    def write(name, lines):
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")

    main = ["   LARGE CATALOG", "Index of programs"]
    index = []
    for c in range(1, LARGE_CATEGORIES + 1):
        menu_file = "CAT%02d.MNU" % c
        main.append(("Category %d" % c).ljust(26) + menu_file.ljust(12))
        items = ["   CATEGORY %d" % c]
        for n in range(1, LISTINGS_PER_CATEGORY + 1):
            listing = "L%02d%02d.LST" % (c, n)
            items.append(("Listing %d" % n).ljust(26) + listing.ljust(12))
            lines = []
            for i in range(LISTING_LINES):
                line = "#%02d%02d%03d  " % (c, n, i)
                while len(line) < LINE_WIDTH:
                    line += rng.choice(WORDS) + " "
                lines.append(line[:LINE_WIDTH].rstrip())
            index.append(lines[0])
            write(listing, lines)
        items.append("Return to Main Menu")
        write(menu_file, items)
    main += ["Start a New Order", "Review Your Order", "Print Order Form", "Quit"]
    write("MainMenu.Dat", main)
    write("Index.Dat", index)
    write("OpenScrn.Dat", ["LARGE CATALOGUE"])
    write("MainScrn.Dat", ["MAIN SCREEN"])
    write("LETHEAD.DAT", ["Benchmark Vendor, 1 Test Road"])


def pack(build_dir, source, archive):
    r = subprocess.run([os.path.join(build_dir, "catalog-pack"), "--strict", archive, source],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
    if r.returncode != 0:
        raise tb.BenchError("catalog-pack failed:\n" + r.stdout.decode(errors="replace"))


def text_size(archive):
    """The bytes of text the archive holds, as lhasa decodes them."""
    r = subprocess.run(["lhasa", "pq", archive], stdout=subprocess.PIPE, timeout=60)
    return len(r.stdout)


def run_ours(catalog, archive, text, base, n):
    """One session: the seconds from Enter on the prompt to the last byte of the found lines, and
    whether the "Searching..." line showed."""
    folder = os.path.join(base, "run-%d" % n)
    os.makedirs(folder)
    shutil.copy(archive, os.path.join(folder, "CATALOG.VRX"))
    with tb.Session([catalog], folder) as s:
        s.read_burst(until=tb.shows(tb.BANNER_MARK))
        s.key(tb.ENTER, until=tb.shows("Index of programs"))
        s.key(b"/", until=tb.shows("Find in every listing"))
        for ch in text.encode():
            s.key(bytes([ch]))
        out, seconds = s.key(tb.ENTER, until=tb.shows(TITLE_MARK))
        s.key(tb.ESC, until=tb.shows("Press <Enter> to Select"))
        s.key(tb.END)
        s.write(tb.ENTER)
        s.wait_exit()
        if s.exit_code() != 0:
            raise tb.BenchError("exit code %d after Quit" % s.exit_code())
    shutil.rmtree(folder, ignore_errors=True)
    return seconds, "Searching..." in tb.visible(out)


def run_peer(archive, text):
    t0 = time.perf_counter()
    subprocess.run("lhasa pq '%s' | grep -ci '%s'" % (archive, text), shell=True,
                   stdout=subprocess.DEVNULL, timeout=60)
    return time.perf_counter() - t0


def farm_bench(build_dir, archive, text):
    """farm-bench's report on search_once beside the peer, or a note why there is none."""
    tool = shutil.which("farm-bench")
    search_once = os.path.join(build_dir, "search_once")
    if tool is None or not os.access(search_once, os.X_OK):
        return "(farm-bench or %s missing: not run)" % search_once
    folder = os.path.dirname(archive)
    name = os.path.basename(archive)
    r = subprocess.run([tool, "-n", "10", "--vs", "sh -c 'lhasa pq %s | grep -ci %s'" % (name, text),
                        "--", search_once, name, text],
                       cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
    return r.stdout.decode(errors="replace").rstrip()


def main(argv):
    args = argv[1:]
    runs = 10
    if len(args) == 3 and args[1] == "--runs":
        runs = int(args[2])
    elif len(args) != 1:
        print("usage: %s BUILD_DIR [--runs N]" % argv[0], file=sys.stderr)
        return 2
    build_dir = os.path.abspath(args[0])
    catalog = os.path.join(build_dir, "catalog")
    demo = os.path.join(build_dir, "demo", "CATALOG.VRX")
    for path in (catalog, demo):
        if not os.path.exists(path):
            print("%s is missing; build first" % path, file=sys.stderr)
            return 2
    if shutil.which("lhasa") is None:
        print("lhasa is missing: scripts/bootstrap bench installs it", file=sys.stderr)
        return 2
    tb.become_subreaper()
    base = tempfile.mkdtemp(prefix="search-bench-")
    try:
        large = os.path.join(base, "large", "CATALOG.VRX")
        write_large_catalogue(os.path.join(base, "large-source"))
        os.makedirs(os.path.dirname(large))
        pack(build_dir, os.path.join(base, "large-source"), large)
        archives = {"demo": demo, "large": large}
        print("| catalogue | text | ours: Enter to drawn found lines | peer: lhasa pq \\| grep -ci"
              " | ratio | goal |")
        print("|---|---|---|---|---|---|")
        problems, notes = [], []
        for name, archive in archives.items():
            text = TEXTS[name]
            ours, peer, searching = [], [], 0
            for n in range(runs):
                try:
                    seconds, shown = run_ours(catalog, archive, text, base, n)
                    ours.append(seconds * 1000)
                    searching += shown
                except tb.BenchError as e:
                    problems.append("%s run %d: %s" % (name, n + 1, e))
                finally:
                    tb.kill_all_children()
                peer.append(run_peer(archive, text) * 1000)
            if not ours:
                continue
            mine, theirs = statistics.median(ours), statistics.median(peer)
            goal = GOALS_MS[name]
            print("| %s (%s bytes of text) | %s | %.1f ms | %.1f ms | %.2f | <= %.0f ms%s |" % (
                name, format(text_size(archive), ","), text, mine, theirs, mine / theirs, goal,
                "" if mine <= goal else " MISSED"))
            notes.append("%s: ours %.1f-%.1f ms over %d runs; \"Searching...\" shown in %d" % (
                name, min(ours), max(ours), len(ours), searching))
        print()
        for line in notes:
            print(line)
        for line in problems:
            print("PROBLEM: " + line)
        for name, archive in archives.items():
            print()
            print("farm-bench, %s: search_once (A) beside lhasa pq | grep -ci (B)" % name)
            print(farm_bench(build_dir, archive, TEXTS[name]))
        print()
        print("build type: %s" % tb.build_type(build_dir))
    finally:
        tb.kill_all_children()
        shutil.rmtree(base, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
