#!/usr/bin/env bash
# Writes a generated catalogue as an author writes it, in UTF-8 with LF line ends (a seeded awk
# script, so the same every time): the two screens, a main menu of MENUS category menus of
# PER_MENU listings each, the listings and an index of LINES lines each (entries of a title line,
# four lines of description from about 120 words, some with accents, and a line with the disk and
# the price; lines of up to 73 characters), and a letterhead. With 20, 10 and 885: 225 files,
# 12,669,630 bytes, the catalogue the benchmarks time.
# Usage: bench/make_catalogue.sh FOLDER MENUS PER_MENU LINES
set -euo pipefail

if [[ $# -ne 4 ]]; then
  echo "usage: $0 FOLDER MENUS PER_MENU LINES" >&2
  exit 2
fi

mkdir -p "$1"
awk -v dir="$1" -v menus="$2" -v per="$3" -v lines="$4" '
  # `line` and words drawn at random after it, as many as fit in `width` bytes.
  function fill(line, width,    word) {
    for (;;) {
      word = w[int(rand() * n) + 1]
      if (length(line) + 1 + length(word) > width) return line
      line = line " " word
    }
  }
  BEGIN {
    srand(7)
    n = split("the a of and to in for with your you on from by at one two all new more " \
      "each every game arcade maze puzzle cards chess board space flight strategy adventure " \
      "quiz word letters spelling typing math tutor lessons kids learn teach home finance " \
      "budget checkbook stock tax loan payroll inventory mailing labels calendar recipes " \
      "genealogy editor compiler BASIC Pascal assembler disk printer mouse keyboard joystick " \
      "screen colour graphics paint draw music sound files records reports menus help levels " \
      "players points bonus score fast easy simple complete powerful friendly handy optional " \
      "required registered shareware demo version update includes supports works prints " \
      "saves loads sorts finds keeps shows makes plays builds draws tracks café résumé naïve " \
      "jalapeño über", w, " ")
    top = "╔"; for (i = 0; i < 78; i++) top = top "═"; top = top "╗"
    for (s = 1; s <= 2; s++) {
      f = dir "/" (s == 1 ? "OpenScrn.Dat" : "MainScrn.Dat")
      print top > f
      for (r = 2; r <= 23; r++) printf "║%-78s║\n", (r == 3 ? "   THE GENERATED CATALOGUE" : "") > f
      close(f)
    }
    f = dir "/MainMenu.Dat"
    print "   GENERATED CATALOGUE" > f
    print "Index of programs" > f
    for (m = 1; m <= menus; m++) printf "%-26s%s\n", "Category " m, sprintf("CAT%02d.MNU", m) > f
    print "Start a New Order" > f; print "Review Your Order" > f; print "Print Order Form" > f
    print "Quit" > f; close(f)
    k = 0
    for (m = 1; m <= menus; m++) {
      f = sprintf("%s/CAT%02d.MNU", dir, m)
      printf "  CATEGORY %d\n", m > f
      for (j = 1; j <= per; j++) printf "%-26s%s\n", "Listing " (++k), sprintf("L%04d.LST", k) > f
      print "Return to the main menu" > f; close(f)
    }
    # Entries of six lines: a title line, four lines of description, the disk and the price.
    for (l = 0; l <= k; l++) {
      f = l == 0 ? dir "/Index.Dat" : sprintf("%s/L%04d.LST", dir, l)
      for (i = 1; i <= lines; i++) {
        part = (i - 1) % 6
        if (part == 0) {
          line = fill(sprintf("#%04d  %-20s v%d.%d ", int(rand() * 9999),
                              toupper(w[int(rand() * 60) + 21]) " " toupper(w[int(rand() * 60) + 21]),
                              int(rand() * 5), int(rand() * 10)), 72) "."
        } else if (part == 5) {
          line = sprintf("     Disk %-3d ....................................... Registration $%3d",
                         int(rand() * 99) + 1, 5 * (int(rand() * 19) + 1))
        } else {
          line = fill("    ", 73)
        }
        print line > f
      }
      close(f)
    }
    print "Generated Software, 1 Main Street, Springfield" > dir "/LETHEAD.DAT"
  }'
