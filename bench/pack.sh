#!/usr/bin/env bash
# Packing speed and size beside jlha (Debian jlha-utils), on texts of about 10 MB of
# 73-character listing lines with CR LF: one of varied words, one of a few words repeated. Each
# figure is the median wall time of RUNS runs (default 5); both archives are read back with lhasa
# and compared with the text.
# Usage: bench/pack.sh BUILD_DIR [RUNS]
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
  echo "usage: $0 BUILD_DIR [RUNS]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
runs=${2:-5}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
"$source_dir/scripts/bootstrap" bench
pack="$build/catalog-pack"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Lines of 73 characters: a number, a program name, then words drawn from `vocabulary`.
make_text() {
  awk -v vocabulary="$2" -v seed="$3" 'BEGIN {
    srand(seed)
    n = split(vocabulary, w, " ")
    for (i = 1; i <= 130000; i++) {
      line = sprintf("#%04d  %-12s", int(rand() * 9999), toupper(w[int(rand() * n) + 1]) int(rand() * 99))
      while (length(line) < 73) line = line " " w[int(rand() * n) + 1]
      printf "%s\r\n", substr(line, 1, 73)
    }
  }' >"$1"
}
make_text VARIED.LST "GAME arcade shareware utility disk print EGA VGA CGA mouse menu fast demo files
  registered adventure puzzle word processor spreadsheet database graphics paint draw music sound
  editor compiler BASIC Pascal assembler tutor math spelling typing chess cards board space maze
  strategy simulation flight business accounting payroll inventory mailing labels calendar recipes
  genealogy astrology bible quiz kids learn teach home finance budget checkbook stock tax loan" 7
make_text REPEATED.LST "GAME arcade shareware utility disk print EGA VGA mouse menu fast demo files" 1

# The median wall time of a command in seconds, over $runs runs.
median_seconds() {
  local times=()
  for ((i = 0; i < runs; i++)); do
    rm -f OUT.VRX OUT.LZH
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    times+=("$((end - start))")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f", t[int((NR + 1) / 2)] / 1e9 }'
}

printf '%-14s %10s   %-12s %8s %10s %7s\n' text bytes packer seconds archive ratio
for text in VARIED.LST REPEATED.LST; do
  size=$(stat -c %s "$text")
  # The text alone is no catalogue: --force packs it past the check's errors.
  ours=$(median_seconds "$pack" --force OUT.VRX "$text")
  "$pack" --force OUT.VRX "$text" >/dev/null 2>&1 || true
  cmp -s "$text" <(lhasa pq OUT.VRX) || { echo "catalog-pack's archive does not give $text back" >&2; exit 1; }
  ours_size=$(stat -c %s OUT.VRX)
  theirs=$(median_seconds jlha aq OUT.LZH "$text")
  jlha aq OUT.LZH "$text" >/dev/null 2>&1
  cmp -s "$text" <(lhasa pq OUT.LZH) || { echo "jlha's archive does not give $text back" >&2; exit 1; }
  theirs_size=$(stat -c %s OUT.LZH)
  for row in "catalog-pack $ours $ours_size" "jlha $theirs $theirs_size"; do
    read -r name seconds bytes <<<"$row"
    printf '%-14s %10s   %-12s %8s %10s %6.1f%%\n' "$text" "$size" "$name" "$seconds" "$bytes" \
      "$(awk -v a="$bytes" -v s="$size" 'BEGIN { print 100 * a / s }')"
  done
done
echo "($runs runs each, median; $(grep -m1 CMAKE_BUILD_TYPE:STRING "$build/CMakeCache.txt" | cut -d= -f2) build)"
