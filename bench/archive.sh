#!/usr/bin/env bash
# Benchmark of the catalogue archive: extracting a 65,490-byte listing (the largest a listing can
# be: 885 lines of 72 characters and CR LF) with the independent `lhasa` tool and with the
# program's in-process extraction, and catalog-pack's time and ratio on demo/. Packing 10 MB
# beside jlha: bench/pack.sh.
# Usage: bench/archive.sh BUILD_DIR
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
"$source_dir/scripts/bootstrap" bench
pack="$build/catalog-pack"
extract="$build/extract_once"
runs=200
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Mean wall time of a command in milliseconds: hyperfine when installed, else a timed loop.
mean_ms() {
  if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 10 --runs "$runs" --export-csv times.csv "$1" >/dev/null 2>&1
    awk -F, 'NR == 2 { printf "%.3f", $2 * 1000 }' times.csv
  else
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do $1 >/dev/null 2>&1; done
    end=$(date +%s%N)
    awk -v ns=$((end - start)) -v n="$runs" 'BEGIN { printf "%.3f", ns / n / 1e6 }'
  fi
}

row() { printf '%-46s %s\n' "$1" "$2"; }

awk 'BEGIN {
  srand(1)
  split("GAME arcade shareware utility disk print EGA VGA mouse menu fast demo files", w, " ")
  for (n = 1; n <= 885; n++) {
    line = sprintf("%-8s", "PROG" n)
    while (length(line) < 72) line = line " " w[int(rand() * 13) + 1]
    printf "%s\r\n", substr(line, 1, 72)
  }
}' >LISTING.LST
size=$(stat -c %s LISTING.LST)
# One listing is no catalogue: --force packs it past the check's errors.
"$pack" --force CATALOG.VRX LISTING.LST >/dev/null 2>&1 || true
rm LISTING.LST
packed=$(($(stat -c %s CATALOG.VRX) - 1))

echo "catalogue archive benchmark ($runs runs each; $(command -v hyperfine >/dev/null && echo hyperfine || echo shell loop))"
row "listing member" "$size bytes, packed with its header into $packed ($(awk -v p="$packed" -v s="$size" 'BEGIN { printf "%.1f%%", 100 * p / s }'))"
row "extract: lhasa e (one process per run)" "$(mean_ms "lhasa eq2f CATALOG.VRX LISTING.LST") ms"
if [[ -x "$extract" ]]; then
  row "extract: extract_once (one process per run)" "$(mean_ms "$extract ' e CATALOG.VRX LISTING.LST'") ms"
  row "extract: RunArchiver in-process (mean of 1000)" "$(awk -v us="$("$extract" ' e CATALOG.VRX LISTING.LST' 1000)" 'BEGIN { printf "%.3f", us / 1000 }') ms"
else
  row "extract: in-process" "skipped: $extract not built"
fi
cmp -s LISTING.LST <(lhasa pq CATALOG.VRX) || { echo "extracted listing differs" >&2; exit 1; }

demo_files=$(find "$source_dir/demo" -maxdepth 1 -type f | wc -l)
stored=$(find "$source_dir/demo" -maxdepth 1 -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
"$pack" DEMO.VRX "$source_dir/demo" >pack.log 2>/dev/null
demo_packed=$(awk 'END { print $(NF - 1) }' pack.log)
row "catalog-pack demo/ ($demo_files files, checked): time" "$(mean_ms "$pack DEMO.VRX $source_dir/demo") ms"
demo_size=$(awk 'END { print $(NF - 2) }' pack.log)
row "catalog-pack demo/: sources, members, packed" "$stored -> $demo_size -> $demo_packed bytes ($(awk -v p="$demo_packed" -v s="$demo_size" 'BEGIN { printf "%.1f%%", 100 * p / s }'))"
row "catalog-pack demo/: archive file" "$(stat -c %s DEMO.VRX) bytes"

# The one text packed by the original system's archiver that we have: the lh5 fixture.
fixture="$source_dir/tests/fixtures/lha213-lh5.lzh"
lhasa eq2f "$fixture" >/dev/null
original=$(lhasa v "$fixture" | awk '$NF == "gpl-2" { print $2 }')
# catalog-pack stores every text with CR LF line ends, so it packs a larger member.
ours=$({ "$pack" --force GPL.VRX gpl-2 2>/dev/null || true; } | awk '$1 == "gpl-2" { print $3 " -> " $4 }')
row "gpl-2 (18,092 bytes, LF): original archiver" "$original bytes"
row "gpl-2 as a member with CR LF: catalog-pack" "$ours bytes"
