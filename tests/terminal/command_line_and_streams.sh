#!/usr/bin/env bash
# In a real terminal: --help and --version answer on standard output with exit code 0, a wrong
# argument, and a CATALOGUE that is neither a folder nor a file, get one line on standard error and
# exit code 2 (before the terminal is looked at); standard input or standard output that is not a
# terminal, TERM unset or empty, a terminal type that is not known or one that cannot place the
# cursor (dumb, a printer) gets one line on standard error naming it and exit code 1. None of them
# takes the terminal over (everything the pane receives is logged and holds
# no switch to the alternate screen), and the folder keeps only the catalogue.
source "$(dirname "$0")/lib/tmux.bash"

cp "$BUILD_DIR/demo/CATALOG.VRX" "$FOLDER/"
start_shell
log_pane

expect_refusal help 0 "" "$PROGRAM --help >'$WORK/help.txt'"
[ "$(head -n 1 "$WORK/help.txt")" = "Usage: catalog [CATALOGUE]" ] ||
  fail "--help wrote: $(head -n 1 "$WORK/help.txt")"
expect_refusal version 0 "" "$PROGRAM --version"
grep -qE '^catalog [0-9]+\.[0-9]+\.[0-9]+$' <<<"$(screen_text)" || fail "--version showed no version"
expect_refusal wrong-argument 2 \
  'catalog: unknown argument "--bogus" (catalog --help shows the usage)' "$PROGRAM --bogus"
expect_refusal no-such-catalogue 2 "catalog: $WORK/gone.lzh: no such folder or file" \
  "$PROGRAM '$WORK/gone.lzh' </dev/null"
expect_refusal not-a-catalogue 2 "catalog: /dev/null: neither a folder nor an archive file" \
  "$PROGRAM /dev/null"
expect_refusal two-catalogues 2 \
  'catalog: one catalogue at a time ("A.LZH", then "B.LZH") (catalog --help shows the usage)' \
  "$PROGRAM A.LZH B.LZH"
expect_refusal output-to-file 1 "catalog: standard output is not a terminal" \
  "$PROGRAM >'$WORK/out.txt'"
[ ! -s "$WORK/out.txt" ] || fail "output-to-file: the program wrote $(wc -c <"$WORK/out.txt") bytes"
expect_refusal input-from-null 1 "catalog: standard input is not a terminal" "$PROGRAM </dev/null"
expect_refusal input-from-pipe 1 "catalog: standard input is not a terminal" "echo | $PROGRAM"
expect_refusal neither 1 "catalog: standard input and standard output are not terminals" \
  "$PROGRAM </dev/null >'$WORK/out.txt'"
expect_refusal term-unset 1 "catalog: TERM is not set, so the terminal's type is unknown" \
  "env -u TERM $PROGRAM"
expect_refusal term-empty 1 "catalog: TERM is empty, so the terminal's type is unknown" \
  "TERM= $PROGRAM"
expect_refusal term-dumb 1 \
  'catalog: the terminal type "dumb" cannot place the cursor, which the screen needs' \
  "TERM=dumb $PROGRAM"
expect_refusal term-without-cursor-addressing 1 \
  'catalog: the terminal type "lpr" cannot place the cursor, which the screen needs' "TERM=lpr $PROGRAM"
expect_refusal term-unknown 1 \
  'catalog: the terminal type "no-such-type" is not known here (no terminfo entry)' \
  "TERM=no-such-type $PROGRAM"
echo "PASS: the command line and the standard streams in a real terminal"
