#!/usr/bin/env python3
"""Reads a tmux pane captured with colours (capture-pane -p -e -N) cell by cell.

    pane_cells.py compare REFERENCE CAPTURE COLUMNS ROWS LEFT TOP
    pane_cells.py graphics CAPTURE COLUMNS ROWS

compare: REFERENCE is an 80 x 25 pane; CAPTURE a pane of COLUMNS x ROWS. Every cell of the
reference must show in the capture at the same place moved by the margins (LEFT columns, TOP
rows), with the same character, colours and attributes; every cell around it must be a blank on
black, as the program clears the margins. Prints the first
differences and exits 1 when there are any.

graphics: prints the pane's rows, each cell of the alternate character set (the line graphics)
as the glyph the VT100 shows for it, in braces where it has none.
"""

import re
import sys

SCREEN_COLUMNS, SCREEN_ROWS = 80, 25
SGR = re.compile(r"\x1b\[([0-9;]*)m")


class Pen:
    def __init__(self):
        self.reset()

    def reset(self):
        self.fg = self.bg = None
        self.attrs = frozenset()
        self.alternate = False

    def apply(self, parameters):
        numbers = [int(p) if p else 0 for p in parameters.split(";")] if parameters else [0]
        i = 0
        while i < len(numbers):
            n = numbers[i]
            if n == 0:
                alternate = self.alternate
                self.reset()
                self.alternate = alternate
            elif n in (38, 48) and i + 2 < len(numbers) and numbers[i + 1] == 5:
                if n == 38:
                    self.fg = numbers[i + 2]
                else:
                    self.bg = numbers[i + 2]
                i += 2
            elif 30 <= n <= 37:
                self.fg = n - 30
            elif 90 <= n <= 97:
                self.fg = n - 90 + 8
            elif n == 39:
                self.fg = None
            elif 40 <= n <= 47:
                self.bg = n - 40
            elif 100 <= n <= 107:
                self.bg = n - 100 + 8
            elif n == 49:
                self.bg = None
            elif 1 <= n <= 9:
                self.attrs = self.attrs | {n}
            elif n == 22:
                self.attrs = self.attrs - {1, 2}
            elif 23 <= n <= 29:
                self.attrs = self.attrs - {n - 20}
            i += 1

    def cell(self, character):
        return (character, self.fg, self.bg, self.attrs, self.alternate)


def cells(path, columns, rows):
    """The pane's cells by row; the cells after a line's end are default blanks."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    pen = Pen()
    grid = []
    for row in range(rows):
        line = lines[row] if row < len(lines) else ""
        out = []
        at = 0
        while at < len(line):
            match = SGR.match(line, at)
            if match:
                pen.apply(match.group(1))
                at = match.end()
            elif line[at] == "\x0e":
                pen.alternate = True
                at += 1
            elif line[at] == "\x0f":
                pen.alternate = False
                at += 1
            else:
                out.append(pen.cell(line[at]))
                at += 1
        default = (" ", None, None, frozenset(), False)
        grid.append((out + [default] * columns)[:columns])
    return grid


def describe(cell):
    character, fg, bg, attrs, alternate = cell
    return "%r fg %s bg %s%s%s" % (character, fg, bg, "".join(" a%d" % a for a in sorted(attrs)),
                                   " alternate" if alternate else "")


def compare(reference_path, capture_path, columns, rows, left, top):
    reference = cells(reference_path, SCREEN_COLUMNS, SCREEN_ROWS)
    capture = cells(capture_path, columns, rows)
    differences = []
    for row in range(rows):
        for column in range(columns):
            shown = capture[row][column]
            r, c = row - top, column - left
            if 0 <= r < SCREEN_ROWS and 0 <= c < SCREEN_COLUMNS:
                wanted = reference[r][c]
                if shown != wanted:
                    differences.append("cell %d,%d shows %s, the screen's %d,%d %s" % (
                        column + 1, row + 1, describe(shown), c + 1, r + 1, describe(wanted)))
            elif shown[0] != " " or shown[2] != 0:
                differences.append("margin cell %d,%d shows %s, not a blank on black" % (
                    column + 1, row + 1, describe(shown)))
    for line in differences[:10]:
        print(line)
    if len(differences) > 10:
        print("%d cells differ" % len(differences))
    return 1 if differences else 0


# The VT100's line graphics, as terminfo's acsc names them.
LINE_GRAPHICS = {
    "j": "┘", "k": "┐", "l": "┌", "m": "└", "n": "┼", "q": "─", "t": "├", "u": "┤", "v": "┴",
    "w": "┬", "x": "│", "a": "▒", "`": "◆", "f": "°", "g": "±", "~": "·", "0": "█", "+": "→",
    ",": "←", "-": "↑", ".": "↓", "y": "≤", "z": "≥", "{": "π", "}": "£", "h": "░",
}


def graphics(capture_path, columns, rows):
    for row in cells(capture_path, columns, rows):
        text = ""
        for character, _, _, _, alternate in row:
            if alternate and character != " ":
                text += LINE_GRAPHICS.get(character, "{%s}" % character)
            else:
                text += character
        print(text.rstrip())
    return 0


def main(argv):
    if len(argv) == 8 and argv[1] == "compare":
        return compare(argv[2], argv[3], *(int(number) for number in argv[4:8]))
    if len(argv) == 5 and argv[1] == "graphics":
        return graphics(argv[2], int(argv[3]), int(argv[4]))
    print("\n".join(__doc__.strip().splitlines()[2:4]), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
