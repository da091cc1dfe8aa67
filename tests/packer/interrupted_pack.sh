#!/usr/bin/env bash
# catalog-pack ended by Ctrl+C (SIGINT), SIGTERM or SIGHUP while its temporary archive is written:
# held by the debugger at the rename that would put the archive in place, it gets the signal. The
# temporary file is removed, the run ends by that signal, and the archive that was there stays.
set -euo pipefail

BUILD_DIR=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
SOURCE_DIR=$(cd "$(dirname "$0")/../.." && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/catalog-pack-XXXXXX")
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for signal in SIGINT SIGTERM SIGHUP; do
  folder="$WORK/$signal"
  mkdir "$folder"
  echo "the archive of before" >"$folder/CATALOG.VRX"
  # The debugger hands the signal on, and again when catalog-pack raises it once more to end.
  gdb -q -batch -nx -ex "handle $signal nostop noprint pass" -ex 'set breakpoint pending on' \
    -ex 'break rename' -ex run -ex "signal $signal" --args "$BUILD_DIR/catalog-pack" "$folder/CATALOG.VRX" \
    "$SOURCE_DIR/demo" >"$WORK/gdb.log" 2>&1 || true
  grep -q "rename (old=.*CATALOG.VRX.tmp-" "$WORK/gdb.log" ||
    fail "catalog-pack never came to the rename of its temporary archive: $(cat "$WORK/gdb.log")"
  grep -q "Program terminated with signal $signal" "$WORK/gdb.log" ||
    fail "catalog-pack did not end by $signal: $(tail -5 "$WORK/gdb.log")"
  left=$(ls -A "$folder")
  [ "$left" = "CATALOG.VRX" ] || fail "after $signal the folder holds: $left"
  [ "$(cat "$folder/CATALOG.VRX")" = "the archive of before" ] || fail "the archive changed"
done
echo "PASS: an interrupted catalog-pack leaves no temporary archive"
