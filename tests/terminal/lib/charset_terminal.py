#!/usr/bin/env python3
"""Runs a command on a terminal that works in a single-byte character set, inside a UTF-8 one.

    charset_terminal.py CHARSET COMMAND [ARGUMENT...]

The command gets a terminal of its own (a pseudo-terminal of the same size, resized with this
one) that speaks CHARSET (ISO-8859-1, KOI8-R, CP1252, ...): what it writes is read in CHARSET
and passed on in UTF-8, and what is typed here in UTF-8 reaches it in CHARSET, as a terminal set
to that character set would show and send it. ASCII, and so every control sequence, passes
unchanged. A typed character the set has not is dropped. Exits with the command's exit code.
"""

import codecs
import fcntl
import os
import pty
import select
import signal
import struct
import sys
import termios
import tty


def copy_size(from_fd, to_fd):
    size = fcntl.ioctl(from_fd, termios.TIOCGWINSZ, struct.pack("HHHH", 0, 0, 0, 0))
    fcntl.ioctl(to_fd, termios.TIOCSWINSZ, size)


def main():
    charset, command = sys.argv[1], sys.argv[2:]
    codecs.lookup(charset)
    pid, master = pty.fork()
    if pid == 0:
        os.execvp(command[0], command)
    copy_size(sys.stdin.fileno(), master)
    signal.signal(signal.SIGWINCH, lambda *_: copy_size(sys.stdin.fileno(), master))
    saved = termios.tcgetattr(sys.stdin.fileno())
    tty.setraw(sys.stdin.fileno())
    shown = codecs.getincrementaldecoder(charset)(errors="replace")
    typed = codecs.getincrementaldecoder("utf-8")(errors="ignore")
    try:
        while True:
            try:
                ready, _, _ = select.select([master, sys.stdin.fileno()], [], [])
            except InterruptedError:
                continue
            if master in ready:
                try:
                    data = os.read(master, 4096)
                except OSError:
                    break
                if not data:
                    break
                os.write(sys.stdout.fileno(), shown.decode(data).encode("utf-8"))
            if sys.stdin.fileno() in ready:
                data = os.read(sys.stdin.fileno(), 4096)
                if not data:
                    break
                text = typed.decode(data)
                os.write(master, text.encode(charset, errors="ignore"))
    finally:
        termios.tcsetattr(sys.stdin.fileno(), termios.TCSADRAIN, saved)
    _, status = os.waitpid(pid, 0)
    sys.exit(os.waitstatus_to_exitcode(status) & 0xFF)


if __name__ == "__main__":
    main()
