#!/usr/bin/env bash
# In a real terminal: started in a catalogue author's folder of texts not yet packed (named on the
# command line or as the current directory), or on a CATALOG.VRX that is no LHA archive, the
# program ends at once with exit code 1 and one line on standard error, before it takes the
# terminal over, and every text stays as it was: none is read as a screen, none deleted.
source "$(dirname "$0")/lib/tmux.bash"

SOURCES="$(cd "$(dirname "$0")/../.." && pwd)/demo"
cp -R "$SOURCES/." "$FOLDER/"
start_shell
log_pane
expect_refusal source-folder-named 1 "catalog: no catalogue archive CATALOG.VRX in $FOLDER." \
  "(cd '$WORK' && $PROGRAM folder)"
expect_refusal source-folder-current 1 "catalog: no catalogue archive CATALOG.VRX in $FOLDER." \
  "$PROGRAM"
diff -r "$SOURCES" "$FOLDER" >/dev/null || fail "the sources changed"

printf 'MAIN\r\nQuit\r\n' >"$FOLDER/CATALOG.VRX"
expect_refusal not-an-archive 1 \
  "catalog: cannot read the catalogue in $FOLDER: CATALOG.VRX: not an LHA archive." "$PROGRAM"
rm "$FOLDER/CATALOG.VRX"
diff -r "$SOURCES" "$FOLDER" >/dev/null || fail "the sources changed"
echo "PASS: a folder without a catalogue it can read ends the start at once"
