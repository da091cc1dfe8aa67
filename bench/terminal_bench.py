#!/usr/bin/env python3
"""Terminal benchmark: the catalogue program against `less` in an 80 x 25 pseudo-terminal.

Usage: python3 bench/terminal_bench.py BUILD_DIR [--runs 20] [--dump] [--lang LOCALE] [--term NAME]

Every figure is the median of RUNS runs; every run starts a fresh process in a fresh working
folder. The script prints one markdown table and always exits 0 once the table is printed: it
reports whether a target is met, it does not fail the build. See bench/README.md.
"""

import fcntl
import os
import pty
import re
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLS = 25, 80
IDLE = 0.150            # no output for this long ends a burst
FIRST_BYTE_TIMEOUT = 5.0  # longest wait for the first byte of a reply to a key
BURST_TIMEOUT = 10.0    # longest a single burst of output may last
EXIT_TIMEOUT = 5.0      # longest wait for a process to end after its quit key

# Keys as the terminal sends them in keypad transmit mode (kcud1, knp, kend of xterm-256color).
DOWN = b"\x1bOB"
PGDN = b"\x1b[6~"
END = b"\x1bOF"
ENTER = b"\r"
ESC = b"\x1b"

BANNER_MARK = "Press <Enter>"
MENU_ITEMS = 30
LISTING_LINES = 885
LISTING_WIDTH = 73
PAGE_ROWS = 18

ENV = {
    "TERM": "xterm-256color",
    "LANG": "C.UTF-8",
    "LC_ALL": "C.UTF-8",
    "PATH": "/usr/local/bin:/usr/bin:/bin",
    # Keep less from reading or writing anything outside the run: no history, no options.
    "LESSHISTFILE": "-",
    "LESSKEYIN": "/dev/null",
}

live_children = set()


class BenchError(Exception):
    pass


# ---------------------------------------------------------------------------------------------
# Processes in a pseudo-terminal
# ---------------------------------------------------------------------------------------------

class Session:
    """One child process on the slave side of a fresh pty; the bench holds the master."""

    def __init__(self, argv, cwd, own_memory=False):
        """Starts argv in cwd. With own_memory, the process is started through a small shell so
        that its ru_maxrss counts only its own memory (see FRESH_LAUNCH)."""
        master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        env = dict(ENV, HOME=cwd)
        if own_memory:
            pid_read, pid_write = os.pipe()
            argv = [SHELL, "-c", FRESH_LAUNCH, argv[0]] + argv[1:]
        self.t_start = time.perf_counter()
        pid = os.fork()
        if pid == 0:  # child: make the slave the controlling terminal and exec
            try:
                os.close(master)
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                for fd in (0, 1, 2):
                    os.dup2(slave, fd)
                if slave > 2:
                    os.close(slave)
                if own_memory:
                    os.close(pid_read)
                    os.dup2(pid_write, 4)
                os.chdir(cwd)
                os.execve(argv[0], argv, env)
            except BaseException:
                os._exit(127)
        os.close(slave)
        live_children.add(pid)
        self.fd = master
        self.eof = False
        self.status = None
        self.rusage = None
        self.holder = None
        self.pid = pid
        if own_memory:
            # The shell stays as the session leader; the program is its grandchild, orphaned at
            # once and adopted by this script (a child subreaper), which waits for it.
            os.close(pid_write)
            self.holder = pid
            self.pid = int(read_all(pid_read, 5.0).strip() or b"0")
            if self.pid <= 0:
                self.close()
                raise BenchError("the launch shell did not report the program's process id")
            live_children.add(self.pid)

    def write(self, data):
        t = time.perf_counter()
        os.write(self.fd, data)
        return t

    def read_burst(self, first_timeout=FIRST_BYTE_TIMEOUT, until=None, idle=IDLE):
        """Reads output until `idle` seconds pass without a byte.

        Waits at most `first_timeout` for the first byte. When `until` is given (a predicate on
        the bytes read so far), idle only counts once the predicate holds. Returns the bytes and
        the time of the last byte (None when nothing came).
        """
        data = bytearray()
        t_last = None
        t_begin = time.perf_counter()
        first_deadline = t_begin + first_timeout
        hard_deadline = first_deadline + BURST_TIMEOUT
        satisfied = until is None
        while not self.eof:
            now = time.perf_counter()
            if now > hard_deadline:
                raise BenchError("output did not settle within %.0f s; last bytes %r"
                                 % (hard_deadline - t_begin, bytes(data[-200:])))
            if t_last is None and until is None:
                wait = first_deadline - now      # nothing may come at all
                if wait <= 0:
                    break
            elif t_last is not None and satisfied:
                wait = t_last + idle - now       # idle gap after the last byte
                if wait <= 0:
                    break
            else:
                wait = hard_deadline - now       # still waiting for the expected text
            ready, _, _ = select.select([self.fd], [], [], max(wait, 0))
            if not ready:
                continue
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:  # EIO: the slave side is closed
                chunk = b""
            if not chunk:
                self.eof = True
                break
            t_last = time.perf_counter()
            data += chunk
            if not satisfied:
                satisfied = until(data)
        if not satisfied:
            raise BenchError("expected output did not arrive; last bytes %r"
                             % bytes(data[-200:]))
        return bytes(data), t_last

    def key(self, data, until=None):
        """Sends a key; returns the reply's bytes and seconds from the write to its last byte."""
        t0 = self.write(data)
        out, t_last = self.read_burst(until=until)
        return out, (t_last - t0) if t_last is not None else None

    def wait_exit(self, timeout=EXIT_TIMEOUT):
        """Drains output until the child ends; kills it after `timeout`. Returns its status."""
        deadline = time.perf_counter() + timeout
        while self.status is None:
            try:
                pid, status, rusage = os.wait4(self.pid, os.WNOHANG)
            except ChildProcessError:  # an adopted program not yet handed over to this script
                pid, status, rusage = 0, None, None
            if pid == self.pid:
                self.status, self.rusage = status, rusage
                live_children.discard(self.pid)
                break
            if time.perf_counter() > deadline:
                kill_child(self.pid)
                pid, status, rusage = os.wait4(self.pid, 0)
                self.status, self.rusage = status, rusage
                raise BenchError("process did not end within %.0f s of its quit key" % timeout)
            ready, _, _ = select.select([self.fd], [], [], 0.02)
            if ready and not self.eof:
                try:
                    if not os.read(self.fd, 65536):
                        self.eof = True
                except OSError:
                    self.eof = True
        return self.status

    def exit_code(self):
        if os.WIFEXITED(self.status):
            return os.WEXITSTATUS(self.status)
        return -os.WTERMSIG(self.status)

    def close(self):
        if self.holder is not None:
            kill_child(self.holder)
            try:
                os.waitpid(self.holder, 0)
            except ChildProcessError:
                pass
            live_children.discard(self.holder)
            self.holder = None
        if self.status is None:
            kill_child(self.pid)
            try:
                _, self.status, self.rusage = os.wait4(self.pid, 0)
            except ChildProcessError:
                pass
            live_children.discard(self.pid)
        try:
            os.close(self.fd)
        except OSError:
            pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


# ru_maxrss survives exec: a process forked from this script and then exec'd reports at least the
# script's own resident size. For the memory figures the program must be forked by a small
# process instead. The shell below (the session leader, which must outlive the program or the
# terminal hangs up) forks a subshell that starts the program in the background with the
# terminal as its input, writes its process id to fd 4 and ends; the orphaned program is then
# adopted by this script, a child subreaper, and its os.wait4 gives its own peak.
SHELL = "/bin/sh"
FRESH_LAUNCH = (
    'exec 5<&0; ( "$0" "$@" 0<&5 4>&- 5<&- & echo $! >&4 ); exec 4>&- 5<&-; exec sleep 3600')


def become_subreaper():
    import ctypes
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_CHILD_SUBREAPER = 36
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise BenchError("prctl(PR_SET_CHILD_SUBREAPER) failed: errno %d" % ctypes.get_errno())


def read_all(fd, timeout):
    """Reads fd to its end, for at most `timeout` seconds; closes it."""
    data = bytearray()
    deadline = time.perf_counter() + timeout
    try:
        while True:
            wait = deadline - time.perf_counter()
            if wait <= 0:
                break
            ready, _, _ = select.select([fd], [], [], wait)
            if not ready:
                break
            chunk = os.read(fd, 4096)
            if not chunk:
                break
            data += chunk
    finally:
        os.close(fd)
    return bytes(data)


def kill_child(pid):
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def kill_all_children():
    for pid in list(live_children):
        kill_child(pid)
        try:
            os.waitpid(pid, 0)
        except ChildProcessError:
            pass
        live_children.discard(pid)


# ---------------------------------------------------------------------------------------------
# The catalogue
# ---------------------------------------------------------------------------------------------

WORDS = ("ARCADE", "ATLAS", "BANNER", "BUDGET", "CHESS", "CIRCUIT", "DIARY", "DRAFT", "ECHO",
         "FLEET", "GARDEN", "HARBOR", "INVOICE", "JIGSAW", "KEEPER", "LEDGER", "MAPPER", "NOTE",
         "ORBIT", "PALETTE", "QUIZ", "RECIPE", "SKETCH", "TALLY", "UNZIP", "VAULT", "WORD",
         "XENON", "YARD", "ZODIAC")
KINDS = ("Games", "Business", "Education", "Utilities", "Graphics", "Hobby", "Music", "Science")


def crlf(lines):
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def screen(title):
    lines = ["+" + "-" * 78 + "+"]
    for row in range(1, 23):
        text = title if row == 11 else ("benchmark screen row %02d" % row)
        lines.append("|" + text.center(78) + "|")
    lines.append("+" + "-" * 78 + "+")
    return lines


def listing_lines():
    """885 varied lines of exactly 73 characters, in the demo's layout."""
    lines = []
    for i in range(LISTING_LINES):
        name = "%s %s" % (WORDS[i % len(WORDS)], WORDS[(i * 7 + 3) % len(WORDS)])
        if i % 3:
            name += " %d" % (i % 97)
        kind = KINDS[(i * 5) % len(KINDS)]
        line = "#%04d  %s %s %-18s disk %3d" % (
            1000 + i, name, "." * (26 - len(name)), kind, 1 + i % 150)
        line = line.ljust(LISTING_WIDTH)[:LISTING_WIDTH]
        assert len(line) == LISTING_WIDTH
        lines.append(line)
    return lines


def build_catalogue(build_dir, work):
    """Writes the benchmark catalogue into work/src, packs and checks it; returns the paths of
    CATALOG.VRX and of the plain Index.Dat for less."""
    src = os.path.join(work, "src")
    os.makedirs(src)
    files = {
        "OpenScrn.Dat": crlf(screen("BENCHMARK OPENING SCREEN")[:24]),
        "MainScrn.Dat": crlf(screen("BENCHMARK MAIN SCREEN")[:24]),
        "LETHEAD.DAT": crlf(["Benchmark Vendor", "1 Test Road", "Nowhere, ZZ 00000"]),
    }
    menu = ["BENCHMARK CATALOG", "Index of programs"]
    for n in range(1, MENU_ITEMS - 1):  # items 2 .. 29: categories, each with its menu file
        menu_file = "CAT%02d.MNU" % n
        menu.append(("Category %02d %s" % (n, KINDS[n % len(KINDS)])).ljust(26)
                    + menu_file.ljust(12))
        files[menu_file] = crlf(["CATEGORY %02d" % n, "Return to Main Menu"])
    menu.append("Quit")
    assert len(menu) == MENU_ITEMS + 1
    files["MainMenu.Dat"] = crlf(menu)
    index = crlf(listing_lines())
    files["Index.Dat"] = index
    for name, data in files.items():
        with open(os.path.join(src, name), "wb") as f:
            f.write(data)
    plain = os.path.join(work, "Index.Dat")
    with open(plain, "wb") as f:
        f.write(index)

    pack = os.path.join(build_dir, "catalog-pack")
    archive = os.path.join(work, "CATALOG.VRX")
    for argv in ([pack, "--check", src], [pack, archive, src]):
        r = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
        if r.returncode != 0:
            raise BenchError("%s failed (%d):\n%s" % (" ".join(argv), r.returncode,
                                                      r.stdout.decode(errors="replace")))
    return archive, plain


# ---------------------------------------------------------------------------------------------
# One run of each session
# ---------------------------------------------------------------------------------------------

ESCAPES = re.compile(rb"\x1b(\[[0-?]*[ -/]*[@-~]|\][^\x07\x1b]*(\x07|\x1b\\)|[()][0-9A-Za-z]|.)")


def visible(data):
    """The text of terminal output with its escape sequences removed."""
    return ESCAPES.sub(b"", data).decode("utf-8", errors="replace")


SEQUENCE_KINDS = (
    (re.compile(rb"\x1b\[[0-9;]*H"), "cursor moves (CUP)"),
    (re.compile(rb"\x1b\[[0-9;]*m|\x1b\(B"), "attributes and colours (SGR, charset)"),
    (re.compile(rb"\x1b\[[0-9;]*r"), "scroll region (CSR)"),
    (re.compile(rb"\x1b\[[0-9]*[XKJ]"), "erase (ECH, EL, ED)"),
    (re.compile(rb"\x1b\[[0-9]*[LMST]"), "line insert, delete, scroll"),
    (re.compile(rb"\x1b."), "other escape sequences"),
    (re.compile(rb"[\x00-\x1f]"), "control characters"),
)


def breakdown(data):
    """Bytes of terminal output by kind: how many sequences of each kind and their bytes."""
    counts = {}
    i = 0
    while i < len(data):
        for pattern, kind in SEQUENCE_KINDS:
            m = pattern.match(data, i)
            if m:
                break
        else:
            m, kind = None, "text"
        n = len(m.group(0)) if m else 1
        entry = counts.setdefault(kind, [0, 0])
        entry[0] += 1 if m else 0
        entry[1] += n
        i += n
    parts = []
    for kind, (number, size) in sorted(counts.items(), key=lambda kv: -kv[1][1]):
        parts.append("%s %d B" % (kind, size) + (" in %d" % number if number else ""))
    return "; ".join(parts)


def shows(text):
    return lambda data: text in visible(data)


class Runner:
    def __init__(self, build_dir, archive, plain, less_path, base):
        self.catalog = os.path.join(build_dir, "catalog")
        self.archive = archive
        self.plain = plain
        self.less = less_path
        self.base = base
        self.count = 0
        self.samples = {}
        self.problems = []

    def folder(self, with_archive=True):
        self.count += 1
        path = os.path.join(self.base, "run%04d" % self.count)
        os.makedirs(path)
        if with_archive:
            shutil.copy(self.archive, os.path.join(path, "CATALOG.VRX"))
        return path

    def sample(self, name, data):
        self.samples.setdefault(name, data)

    # Our program: started, through the opening screen into the main menu.
    def start_catalog(self, own_memory=False):
        s = Session([self.catalog], self.folder(), own_memory)
        data, t_last = s.read_burst(until=shows(BANNER_MARK))
        if t_last is None:
            raise BenchError("the program showed nothing")
        first_frame = t_last - s.t_start
        self.sample("start", data)
        out, _ = s.key(ENTER, until=shows("Index of programs"))
        self.sample("main menu", out)
        return s, first_frame

    def quit_catalog(self, s, from_listing=False):
        if from_listing:
            s.key(ESC, until=shows("Index of programs"))
        s.key(END)
        s.write(ENTER)
        s.wait_exit()
        code = s.exit_code()
        if code != 0:
            self.problems.append("the program ended with exit code %d after Quit" % code)
        return code

    def run_catalog(self, results):
        # Start, and one bar move in the main menu (item 1 -> 2).
        s, first_frame = self.start_catalog()
        with s:
            results["start"].append(first_frame)
            out, _ = s.key(DOWN)
            self.sample("bar move", out)
            results["bar move"].append(len(out))
            self.quit_catalog(s)

        # One Down that scrolls the 30-item menu: PgDn to the last visible item first.
        s, _ = self.start_catalog()
        with s:
            s.key(PGDN)
            out, _ = s.key(DOWN)
            self.sample("menu scroll", out)
            results["menu scroll"].append(len(out))
            self.quit_catalog(s)

        # Opening the listing.
        s, _ = self.start_catalog()
        with s:
            out, open_time = s.key(ENTER, until=shows(visible_line(0)[:40]))
            self.sample("listing", out)
            results["open listing"].append(open_time)
            self.quit_catalog(s, from_listing=True)

        # Peak memory of a session that opens the listing and quits.
        s, _ = self.start_catalog(own_memory=True)
        with s:
            s.key(ENTER, until=shows(visible_line(0)[:40]))
            self.quit_catalog(s, from_listing=True)
            results["memory"].append(s.rusage.ru_maxrss)

    def run_listing_keys(self, ours, peer):
        """Downs in the listing and in less, one after the other in the same seconds, so that
        both programs' key latencies meet the same state of the machine."""
        s, _ = self.start_catalog()
        with s:
            s.key(ENTER, until=shows(visible_line(0)[:40]))
            p, _ = self.start_less()
            with p:
                # Down from row 1 to row 18 of the listing, and a one-line scroll in less.
                our_times, peer_times = [], []
                for k in range(PAGE_ROWS - 1):
                    out, latency = s.key(DOWN)
                    our_times.append(latency)
                    if k == 0:
                        self.sample("listing down", out)
                        ours["listing down"].append(len(out))
                    out, latency = p.key(DOWN, until=shows(visible_line(ROWS - 1 + k)[:40]))
                    peer_times.append(latency)
                    if k == 0:
                        self.sample("less scroll", out)
                        peer["scroll"].append(len(out))
                ours["latency"].append(median_of_run(our_times))
                peer["latency"].append(median_of_run(peer_times))
                out, _ = s.key(DOWN)
                self.sample("listing scroll", out)
                ours["listing scroll"].append(len(out))
                out, _ = p.key(b"j", until=shows(visible_line(ROWS - 2 + PAGE_ROWS)[:40]))
                self.sample("less scroll, j", out)
                peer["scroll j"].append(len(out))
                self.quit_less(p)
            self.quit_catalog(s, from_listing=True)

    # The peer: less on the plain Index.Dat.
    def start_less(self, own_memory=False):
        path = self.folder(with_archive=False)
        shutil.copy(self.plain, os.path.join(path, "Index.Dat"))
        s = Session([self.less, "Index.Dat"], path, own_memory)
        data, t_last = s.read_burst(until=shows(visible_line(ROWS - 2)[:40]))
        self.sample("less start", data)
        return s, t_last - s.t_start

    def quit_less(self, s):
        s.write(b"q")
        s.wait_exit()
        code = s.exit_code()
        if code != 0:
            self.problems.append("less ended with exit code %d after q" % code)

    def run_less(self, results):
        s, first_frame = self.start_less()
        with s:
            results["start"].append(first_frame)
            self.quit_less(s)

        s, _ = self.start_less(own_memory=True)
        with s:
            self.quit_less(s)
            results["memory"].append(s.rusage.ru_maxrss)


_LINES = None


def visible_line(i):
    global _LINES
    if _LINES is None:
        _LINES = listing_lines()
    return _LINES[i]


# ---------------------------------------------------------------------------------------------
# The report
# ---------------------------------------------------------------------------------------------

def median(values):
    return statistics.median(values) if values else None


def median_of_run(latencies):
    """One run's key latency: the median of its Downs (a single key is mostly scheduling)."""
    times = [t for t in latencies if t is not None]
    if not times:
        raise BenchError("no reply to a Down")
    return statistics.median(times)


def spread(values, unit):
    if len(values) < 4:
        return "n/a"
    q = statistics.quantiles(values, n=4)
    return "%s / %s-%s / %s" % (fmt(min(values), unit), fmt(q[0], unit), fmt(q[2], unit),
                                fmt(max(values), unit))


def fmt(value, unit):
    if value is None:
        return "n/a"
    if unit == "ms":
        return "%.2f ms" % (value * 1000)
    if unit == "KiB":
        return "%d KiB" % value
    return "%d" % value


def build_type(build_dir):
    """CMAKE_BUILD_TYPE of the build folder, as its CMakeCache.txt records it."""
    try:
        with open(os.path.join(build_dir, "CMakeCache.txt")) as f:
            for line in f:
                if line.startswith("CMAKE_BUILD_TYPE:"):
                    return line.split("=", 1)[1].strip() or "none (unoptimised)"
    except OSError:
        pass
    return "unknown"


def report(ours, peer, runs, build_dir):
    # (label, our key, peer key, unit, target: a number, "peer" or None)
    rows = [
        ("1. bar move, main menu (item 1 -> 2), bytes", "bar move", "scroll", "B", 94),
        ("2. Down that scrolls the 30-item menu, bytes", "menu scroll", "scroll", "B", None),
        ("3. Down in the page of the listing, bytes", "listing down", "scroll", "B", 205),
        ("4. Down that scrolls the listing, bytes", "listing scroll", "scroll", "B", 300),
        ("5. start to first complete frame", "start", "start", "ms", "peer"),
        ("6. key to last byte (Down in the listing)", "latency", "latency", "ms", "peer"),
        ("7. peak resident memory (ru_maxrss)", "memory", "memory", "KiB", "peer"),
        ("8. load and show the 885-line listing (Enter to last byte; less: its start)",
         "open listing", "start", "ms", None),
    ]
    print("| figure | catalog | less | ratio | target |")
    print("|---|---:|---:|---:|---|")
    for label, our_key, peer_key, unit, target in rows:
        a, b = median(ours[our_key]), median(peer[peer_key])
        ratio = "%.2f" % (a / b) if a is not None and b else "n/a"
        if target is None:
            goal = "-"
        elif target == "peer":
            goal = "<= less"
            if a is not None and b is not None and a > b:
                goal += " MISSED"
        else:
            goal = "<= %d" % target
            if a is not None and a > target:
                goal += " MISSED"
        print("| %s | %s | %s | %s | %s |" % (label, fmt(a, unit), fmt(b, unit), ratio, goal))
    print()
    spreads = []
    for label, our_key, peer_key, unit, _ in rows[4:]:
        spreads.append("%s: catalog %s, less %s" % (
            label.split(" ", 1)[1], spread(ours[our_key], unit), spread(peer[peer_key], unit)))
    print("Spread (lowest / middle half / highest): " + "; ".join(spreads) + ".")
    print("Medians of %d runs. less has no bar: its figure in rows 1-4 is the bytes of its one "
          "Down (ESC O B), which always scrolls by one line; with `j` instead it sends %s bytes "
          "(for ESC O B it first echoes the pending key sequence)."
          % (runs, fmt(median(peer["scroll j"]), "B")))
    print("Build folder %s, build type %s; TERM=%s, LANG=%s." % (
        build_dir, build_type(build_dir), ENV["TERM"], ENV["LANG"]))


def find_less():
    path = shutil.which("less", path=ENV["PATH"])
    if path:
        return path
    if os.geteuid() == 0:
        print("less is missing; installing it with apt-get", file=sys.stderr)
        subprocess.run(["apt-get", "install", "-y", "less"], check=False)
        path = shutil.which("less", path=ENV["PATH"])
        if path:
            return path
    print("less is missing; install it with: sudo apt-get install -y less", file=sys.stderr)
    sys.exit(2)


def main(argv):
    # A termination signal ends the script through its clean-up, which kills the children.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    signal.signal(signal.SIGHUP, lambda *_: sys.exit(1))
    args = argv[1:]
    runs, dump, build_dir = 20, False, None
    i = 0
    while i < len(args):
        if args[i] == "--runs" and i + 1 < len(args):
            runs = int(args[i + 1])
            i += 2
            continue
        if args[i] in ("--lang", "--term") and i + 1 < len(args):
            # Both programs run in this locale or on this terminal type.
            if args[i] == "--lang":
                ENV["LANG"] = ENV["LC_ALL"] = args[i + 1]
            else:
                ENV["TERM"] = args[i + 1]
            i += 2
            continue
        if args[i] == "--dump":
            dump = True
        elif build_dir is None and not args[i].startswith("-"):
            build_dir = args[i]
        else:
            build_dir = None
            break
        i += 1
    if build_dir is None or runs < 1:
        print("usage: %s BUILD_DIR [--runs N] [--dump] [--lang LOCALE] [--term NAME]" % argv[0],
              file=sys.stderr)
        return 2
    build_dir = os.path.abspath(build_dir)
    for tool in ("catalog", "catalog-pack"):
        if not os.access(os.path.join(build_dir, tool), os.X_OK):
            print("%s/%s is missing; build first" % (build_dir, tool), file=sys.stderr)
            return 2
    less_path = find_less()

    become_subreaper()
    base = tempfile.mkdtemp(prefix="terminal-bench-")
    ours = {k: [] for k in ("bar move", "menu scroll", "listing down", "listing scroll",
                            "start", "latency", "memory", "open listing")}
    peer = {k: [] for k in ("scroll", "scroll j", "start", "latency", "memory")}
    try:
        archive, plain = build_catalogue(build_dir, base)
        runner = Runner(build_dir, archive, plain, less_path, base)
        failures = []
        for n in range(runs):
            for name, run in (("catalog", lambda: runner.run_catalog(ours)),
                              ("less", lambda: runner.run_less(peer)),
                              ("listing keys", lambda: runner.run_listing_keys(ours, peer))):
                try:
                    run()
                except BenchError as e:
                    failures.append("run %d, %s: %s" % (n + 1, name, e))
                finally:
                    kill_all_children()
        report(ours, peer, runs, build_dir)
        for line in failures + sorted(set(runner.problems)):
            print("PROBLEM: " + line)
        if dump:
            print()
            for name in ("bar move", "menu scroll", "listing down", "listing scroll",
                         "less scroll"):
                if name in runner.samples:
                    data = runner.samples[name]
                    print("%s (%d bytes): %r" % (name, len(data), data))
                    print("    by kind: " + breakdown(data))
    finally:
        kill_all_children()
        shutil.rmtree(base, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
