#!/usr/bin/env bash
# Packing speed and size beside jlha (Debian jlha-utils) on a generated catalogue as an author
# writes it (UTF-8, LF; bench/make_catalogue.sh): a main menu of 20 category menus of 10 listings
# each, 200 listings and an index of 885 lines of up to 73 characters (about 13 MB in all), and the
# fixed files.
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

"$source_dir/bench/make_catalogue.sh" cat "$menus" "$per_menu" 885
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
