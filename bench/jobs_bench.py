#!/usr/bin/env python3
"""Catalogue jobs beside their peers: the search, unpacking, checking and packing of a generated
catalogue, each timed beside an independent program doing the same work, in one table.

Usage: python3 bench/jobs_bench.py BUILD_DIR [--runs N] [--only JOB[,JOB...]]

The catalogue is bench/make_catalogue.sh's: 20 category menus of 10 listings of 885 lines and an
index (about 13 MB of text), packed with BUILD_DIR/catalog-pack. Every job and its peer run in
turn, A B A B, each run a fresh process (after one warm-up run of each); a figure is the median of
N runs (default 7), and the ratio is the median of the runs' ratios A/B, so that a drift of the
machine's speed hits both sides alike. Jobs (JOB names for --only):

  search       "/" typed in the program at the main menu of an 80 x 25 pseudo-terminal, from the
               write of Enter to the last byte of the drawn found lines; peer: `lhasa pq | grep -ci`
               (an independent archiver decoding every member, grep counting the lines)
  demo-search  the same on the demo catalogue the build packs
  unpack       `catalog-pack --unpack` into a fresh folder; peer: `lhasa xq` into a fresh folder
  check        `catalog-pack --check ARCHIVE`; peer: `lhasa tq ARCHIVE`
  pack-1       `catalog-pack ARCHIVE FOLDER` (the check included), both pinned to one processor;
               peer: `jlha a` on the same files
  pack         the same on every processor
  many-names   the search over catalogues of 20 and 60 category menus of 1,000 names each, most
               of them absent (BUILD_DIR/search_once, the search as a whole process); no peer

Under the table: the processors the machine has and this process may use, the load average
before and after, each side's lowest and highest figure, the archive's size and the build type.
The script reports; it exits 0 once the table is printed, whatever the figures.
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

HERE = os.path.dirname(os.path.abspath(__file__))
MENUS, PER_MENU, LINES = 20, 10, 885
SEARCH_TEXT = {"search": "cafe", "demo-search": "comet"}
TITLE_MARK = "lines found"
# Goals as ratios to the peer's figure (at most), or as milliseconds.
GOALS = {
    "search": ("ratio", 0.5),
    "demo-search": ("ms", 30.0),
    "unpack": ("ratio", 1.0),
    "check": ("ratio", 1.0),
    "pack-1": ("ratio", 1.0),
    "pack": ("ratio", 1.0),
}
JOBS = ("search", "demo-search", "unpack", "check", "pack-1", "pack", "many-names")


class Run:
    """One timed run of a command: wall seconds, processor seconds, exit status."""

    def __init__(self, wall, cpu, status):
        self.wall, self.cpu, self.status = wall, cpu, status


def timed(argv, cwd, pin=None, prepare=None):
    """Runs argv in cwd with its output thrown away; `prepare` runs first, untimed."""
    if prepare is not None:
        prepare()
    preexec = (lambda: os.sched_setaffinity(0, {pin})) if pin is not None else None
    start = time.perf_counter()
    child = subprocess.Popen(argv, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, preexec_fn=preexec)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    return Run(wall, usage.ru_utime + usage.ru_stime, child.returncode)


def fresh_folder(path):
    def make():
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(path)
    return make


def search_session(catalog, archive, text, base, n):
    """The seconds from Enter on the search prompt to the last byte of the drawn found lines, in
    a fresh folder that holds only the archive."""
    folder = os.path.join(base, "session-%d" % n)
    os.makedirs(folder)
    shutil.copy(archive, os.path.join(folder, "CATALOG.VRX"))
    try:
        with tb.Session([catalog], folder) as s:
            s.read_burst(until=tb.shows(tb.BANNER_MARK))
            s.key(tb.ENTER, until=tb.shows("Index of programs"))
            s.key(b"/", until=tb.shows("Find in every listing"))
            for ch in text.encode():
                s.key(bytes([ch]))
            _, seconds = s.key(tb.ENTER, until=tb.shows(TITLE_MARK))
            s.key(tb.ESC, until=tb.shows("Press <Enter> to Select"))
            s.key(tb.END)
            s.write(tb.ENTER)
            s.wait_exit()
            if s.exit_code() != 0:
                raise tb.BenchError("exit code %d after Quit" % s.exit_code())
    finally:
        tb.kill_all_children()
        shutil.rmtree(folder, ignore_errors=True)
    return Run(seconds, None, 0)


class Job:
    """A job and its peer: two callables that each give one Run."""

    def __init__(self, name, label, ours, peer_label, peer):
        self.name, self.label, self.ours, self.peer_label, self.peer = (
            name, label, ours, peer_label, peer)


def make_jobs(build, work, archive, source, demo, only):
    pack = os.path.join(build, "catalog-pack")
    catalog = os.path.join(build, "catalog")
    cpu = sorted(os.sched_getaffinity(0))[-1]
    names = sorted(os.listdir(source))
    unpacked, extracted = os.path.join(work, "unpacked"), os.path.join(work, "extracted")
    packed_ours, packed_theirs = os.path.join(work, "OURS.VRX"), os.path.join(work, "THEIRS.LZH")
    remove_theirs = lambda: os.path.exists(packed_theirs) and os.remove(packed_theirs)  # noqa
    lhasa_grep = lambda path, text: ["sh", "-c", "lhasa pq \"$0\" | grep -ci \"$1\"", path, text]
    jobs = {
        "search": lambda: Job(
            "search", '"/" %s, Enter to the drawn found lines' % SEARCH_TEXT["search"],
            lambda n: search_session(catalog, archive, SEARCH_TEXT["search"], work, n),
            "lhasa pq \\| grep -ci", lambda n: timed(lhasa_grep(archive, SEARCH_TEXT["search"]), work)),
        "demo-search": lambda: Job(
            "demo-search", 'demo: "/" %s, Enter to the drawn found lines' %
            SEARCH_TEXT["demo-search"],
            lambda n: search_session(catalog, demo, SEARCH_TEXT["demo-search"], work, n),
            "lhasa pq \\| grep -ci", lambda n: timed(lhasa_grep(demo, SEARCH_TEXT["demo-search"]), work)),
        "unpack": lambda: Job(
            "unpack", "catalog-pack --unpack",
            lambda n: timed([pack, "--unpack", archive, unpacked], work,
                            prepare=lambda: shutil.rmtree(unpacked, ignore_errors=True)),
            "lhasa xq", lambda n: timed(["lhasa", "xq", archive], extracted,
                                        prepare=fresh_folder(extracted))),
        "check": lambda: Job(
            "check", "catalog-pack --check ARCHIVE",
            lambda n: timed([pack, "--check", archive], work),
            "lhasa tq", lambda n: timed(["lhasa", "tq", archive], work)),
        "pack-1": lambda: Job(
            "pack-1", "packing, pinned to one processor",
            lambda n: timed([pack, packed_ours, source], work, pin=cpu),
            "jlha a", lambda n: timed(["jlha", "aq", packed_theirs] + names, source, pin=cpu,
                                      prepare=remove_theirs)),
        "pack": lambda: Job(
            "pack", "packing, every processor",
            lambda n: timed([pack, packed_ours, source], work),
            "jlha a", lambda n: timed(["jlha", "aq", packed_theirs] + names, source,
                                      prepare=remove_theirs)),
    }
    return [jobs[name]() for name in JOBS if name in jobs and name in only]


def interleaved(job, runs, problems):
    """Warm-up, then `runs` pairs A B; the runs of each side that succeeded, paired."""
    pairs = []
    for n in range(runs + 1):
        try:
            ours = job.ours(n)
            theirs = job.peer(n)
        except (tb.BenchError, OSError) as e:
            problems.append("%s run %d: %s" % (job.name, n, e))
            continue
        if ours.status != 0:
            problems.append("%s run %d: exit status %d" % (job.name, n, ours.status))
            continue
        if n > 0:
            pairs.append((ours, theirs))
    return pairs


def goal_text(name, ours_ms, ratio):
    kind, value = GOALS[name]
    if kind == "ratio":
        met = ratio <= value
        return "<= %.2f%s" % (value, "" if met else " MISSED")
    return "<= %.0f ms%s" % (value, "" if ours_ms <= value else " MISSED")


def many_names_catalogue(build, work, menus):
    """A catalogue of `menus` category menus of 1,000 names each, of which only the first of each
    menu is a listing the archive holds; its archive."""
    folder = os.path.join(work, "names-%d" % menus)
    os.makedirs(folder)
    rng = random.Random(menus)

    def write(name, lines):
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")

    main = ["   MANY NAMES", "Index of programs"]
    for m in range(1, menus + 1):
        menu = "CAT%02d.MNU" % m
        main.append(("Category %d" % m).ljust(26) + menu)
        items = ["   CATEGORY %d" % m]
        for i in range(1000):
            items.append(("Program %d" % i).ljust(26) + "P%02d%04d.LST" % (m, i))
        items.append("Return to Main Menu")
        write(menu, items)
        write("P%02d0000.LST" % m, ["%d %s" % (i, rng.choice(("cafe", "disk", "game")))
                                   for i in range(100)])
    write("MainMenu.Dat", main + ["Start a New Order", "Review Your Order", "Print Order Form",
                                  "Quit"])
    write("Index.Dat", ["the index"])
    write("OpenScrn.Dat", ["MANY NAMES"])
    write("MainScrn.Dat", ["MAIN SCREEN"])
    write("LETHEAD.DAT", ["Benchmark Vendor, 1 Test Road"])
    archive = os.path.join(work, "NAMES%d.VRX" % menus)
    subprocess.run([os.path.join(build, "catalog-pack"), "--force", archive, folder],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False, timeout=300)
    return archive


def many_names_rows(build, work, runs):
    rows = []
    search_once = os.path.join(build, "search_once")
    if not os.access(search_once, os.X_OK):
        return ["| many names | %s not built | | | | |" % search_once]
    for menus in (20, 60):
        archive = many_names_catalogue(build, work, menus)
        name = os.path.basename(archive)
        walls = [timed([search_once, name, "cafe"], work).wall * 1000 for _ in range(runs)]
        rows.append("| search, %d menus of 1,000 names (most absent), whole process | %.1f ms |"
                    " | | | |" % (menus, statistics.median(walls)))
    return rows


def processors():
    usable = len(os.sched_getaffinity(0))
    return "%d processors, %d usable by this run" % (os.cpu_count(), usable)


def load():
    return "%.2f %.2f %.2f" % os.getloadavg()


def main(argv):
    args = argv[1:]
    runs, only = 7, set(JOBS)
    while len(args) > 1 and args[-2] in ("--runs", "--only"):
        if args[-2] == "--runs":
            runs = int(args[-1])
        else:
            only = set(args[-1].split(","))
        args = args[:-2]
    if len(args) != 1 or not only <= set(JOBS):
        print("usage: %s BUILD_DIR [--runs N] [--only JOB[,JOB...]]" % argv[0], file=sys.stderr)
        return 2
    build = os.path.abspath(args[0])
    for tool in ("lhasa", "jlha"):
        if shutil.which(tool) is None:
            print("%s is missing: scripts/bootstrap bench installs it" % tool, file=sys.stderr)
            return 2
    for path in ("catalog", "catalog-pack", "demo/CATALOG.VRX"):
        if not os.path.exists(os.path.join(build, path)):
            print("%s is missing; build first" % os.path.join(build, path), file=sys.stderr)
            return 2
    tb.become_subreaper()
    work = tempfile.mkdtemp(prefix="jobs-bench-")
    load_before = load()
    try:
        source = os.path.join(work, "catalogue")
        subprocess.run([os.path.join(HERE, "make_catalogue.sh"), source, str(MENUS),
                        str(PER_MENU), str(LINES)], check=True)
        archive = os.path.join(work, "CATALOG.VRX")
        subprocess.run([os.path.join(build, "catalog-pack"), archive, source],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        text = sum(os.path.getsize(os.path.join(source, n)) for n in os.listdir(source))
        print("| job | catalog | peer | peer's figure | ratio | goal |")
        print("|---|---:|---|---:|---:|---|")
        problems, notes = [], []
        demo = os.path.join(build, "demo", "CATALOG.VRX")
        for job in make_jobs(build, work, archive, source, demo, only):
            pairs = interleaved(job, runs, problems)
            if not pairs:
                continue
            ours = [a.wall * 1000 for a, _ in pairs]
            theirs = [b.wall * 1000 for _, b in pairs]
            ratio = statistics.median(a.wall / b.wall for a, b in pairs)
            print("| %s | %.1f ms | %s | %.1f ms | %.2f | %s |" % (
                job.label, statistics.median(ours), job.peer_label, statistics.median(theirs),
                ratio, goal_text(job.name, statistics.median(ours), ratio)))
            notes.append("%s: catalog %.1f-%.1f ms, peer %.1f-%.1f ms over %d pairs" % (
                job.name, min(ours), max(ours), min(theirs), max(theirs), len(pairs)))
        if "many-names" in only:
            for row in many_names_rows(build, work, runs):
                print(row)
        print()
        print("machine: %s; load average %s before, %s after" % (processors(), load_before,
                                                                   load()))
        print("catalogue: %d files, %s bytes of text, packed into %s bytes; build type %s" % (
            len(os.listdir(source)), format(text, ","), format(os.path.getsize(archive), ","),
            tb.build_type(build)))
        for line in notes:
            print(line)
        for line in problems:
            print("PROBLEM: " + line)
    finally:
        tb.kill_all_children()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
