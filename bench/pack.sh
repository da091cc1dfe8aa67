#!/usr/bin/env bash
# Packing speed and size beside jlha (Debian jlha-utils) on a generated catalogue as an author
# writes it (UTF-8, LF): a main menu of 20 category menus of 10 listings each, 200 listings and an
# index of 885 lines of up to 73 characters (about 13 MB in all), and the fixed files.
# `catalog-pack ARCHIVE FOLDER` (the check included) and `jlha a ARCHIVE FILE...` on the same files
# run in turn; each figure is the median wall time of RUNS runs (default 5). Both archives are
# tested with lhasa, and ours is unpacked again and compared with the texts. Then the check alone.
# Usage: bench/pack.sh [--short] BUILD_DIR [RUNS]
#   --short  a catalogue of 2 category menus of 2 listings, one run, and jlha only where it is
#            installed already: ./test runs this to keep the script working.
set -euo pipefail

short=false
if [[ ${1:-} == --short ]]; then
  short=true
  shift
fi
if [[ $# -lt 1 || $# -gt 2 ]]; then
  echo "usage: $0 [--short] BUILD_DIR [RUNS]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
runs=${2:-5}
menus=20
per_menu=10
source_dir=$(cd "$(dirname "$0")/.." && pwd)
if $short; then
  runs=1
  menus=2
  per_menu=2
else
  "$source_dir/scripts/bootstrap" bench
fi
pack="$build/catalog-pack"
have_jlha=true
command -v jlha >/dev/null || have_jlha=false
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The catalogue in folder $1: $2 category menus of $3 listings, each listing of $4 lines.
make_catalogue() {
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
}
make_catalogue cat "$menus" "$per_menu" 885
files=$(find cat -type f | wc -l)
bytes=$(cat cat/* | wc -c)

# The commands, run in turn; each leaves its archive for the checks below.
ours() { "$pack" OUT.VRX cat >/dev/null 2>&1; }
theirs() { rm -f OUT.LZH && (cd cat && jlha aq ../OUT.LZH *) >/dev/null 2>&1; }
check_alone() { "$pack" --check cat >/dev/null 2>&1; }

# Nanoseconds that "$@" takes.
elapsed() {
  local start end
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  echo $((end - start))
}

# The median of the numbers on standard input, in seconds.
median() {
  sort -n | awk '{ t[NR] = $1 } END { printf "%.3f", t[int((NR + 1) / 2)] / 1e9 }'
}

ours_times=()
theirs_times=()
check_times=()
for ((i = 0; i < runs; i++)); do
  ours_times+=("$(elapsed ours)")
  if $have_jlha; then theirs_times+=("$(elapsed theirs)"); fi
  check_times+=("$(elapsed check_alone)")
done

# Both archives hold what was packed.
lhasa t OUT.VRX >/dev/null || { echo "lhasa finds catalog-pack's archive damaged" >&2; exit 1; }
"$pack" --unpack OUT.VRX back >/dev/null 2>&1
diff -r cat back >/dev/null || { echo "catalog-pack's archive does not give the texts back" >&2; exit 1; }
if $have_jlha; then
  lhasa t OUT.LZH >/dev/null || { echo "lhasa finds jlha's archive damaged" >&2; exit 1; }
fi

printf 'catalogue: %d files, %d bytes (%d category menus, %d listings and an index of 885 lines)\n' \
  "$files" "$bytes" "$menus" "$((menus * per_menu))"
printf '%-14s %8s %10s %7s\n' packer seconds archive ratio
row() {
  printf '%-14s %8s %10s %6.1f%%\n' "$1" "$2" "$3" "$(awk -v a="$3" -v s="$bytes" 'BEGIN { print 100 * a / s }')"
}
row catalog-pack "$(printf '%s\n' "${ours_times[@]}" | median)" "$(stat -c %s OUT.VRX)"
if $have_jlha; then
  row "jlha a" "$(printf '%s\n' "${theirs_times[@]}" | median)" "$(stat -c %s OUT.LZH)"
else
  echo "jlha a         not installed (scripts/bootstrap bench installs it)"
fi
printf '%-14s %8s\n' "check alone" "$(printf '%s\n' "${check_times[@]}" | median)"
echo "($runs runs each, in turn, median; $(grep -m1 CMAKE_BUILD_TYPE:STRING "$build/CMakeCache.txt" | cut -d= -f2) build)"
