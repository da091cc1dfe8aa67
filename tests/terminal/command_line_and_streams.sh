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
PANE_LOG="$WORK/pane.log"
tmux -L "$SOCKET" pipe-pane -t t -o "cat >> '$PANE_LOG'"
ALTERNATE_SCREEN=$(printf '\033[?1049h')

# check NAME CODE STDERR COMMAND: runs COMMAND in the shell (standard error into a file) and
# expects the exit code and standard error (one line, or nothing).
check() {
  local name=$1 code=$2 expected=$3 command=$4
  rm -f "$WORK/err.txt"
  : >"$PANE_LOG"
  type_line "$command 2>'$WORK/err.txt'; echo \"E\"\"ND-$name=\$?\""
  wait_for "END-$name="
  local got
  got=$(screen_text | sed -n "s/^END-$name=//p")
  [ "$got" = "$code" ] || fail "$name: exit code $got, expected $code"
  if [ -n "$expected" ]; then
    [ "$(cat "$WORK/err.txt")" = "$expected" ] ||
      fail "$name: standard error was '$(cat "$WORK/err.txt")', expected '$expected'"
    [ "$(wc -l <"$WORK/err.txt")" -eq 1 ] || fail "$name: more than one line on standard error"
  else
    [ ! -s "$WORK/err.txt" ] || fail "$name: standard error was '$(cat "$WORK/err.txt")'"
  fi
  if grep -qF "$ALTERNATE_SCREEN" "$PANE_LOG"; then fail "$name: the program took the terminal over"; fi
  [ "$(ls "$FOLDER")" = "CATALOG.VRX" ] || fail "$name: the folder now holds $(ls "$FOLDER")"
}

check help 0 "" "$PROGRAM --help >'$WORK/help.txt'"
[ "$(head -n 1 "$WORK/help.txt")" = "Usage: catalog [CATALOGUE]" ] ||
  fail "--help wrote: $(head -n 1 "$WORK/help.txt")"
check version 0 "" "$PROGRAM --version"
screen_text | grep -qE '^catalog [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version showed no version"
check wrong-argument 2 'catalog: unknown argument "--bogus" (catalog --help shows the usage)' \
  "$PROGRAM --bogus"
check no-such-catalogue 2 "catalog: $WORK/gone.lzh: no such folder or file" \
  "$PROGRAM '$WORK/gone.lzh' </dev/null"
check not-a-catalogue 2 "catalog: /dev/null: neither a folder nor an archive file" \
  "$PROGRAM /dev/null"
check two-catalogues 2 \
  'catalog: one catalogue at a time ("A.LZH", then "B.LZH") (catalog --help shows the usage)' \
  "$PROGRAM A.LZH B.LZH"
check output-to-file 1 "catalog: standard output is not a terminal" "$PROGRAM >'$WORK/out.txt'"
[ ! -s "$WORK/out.txt" ] || fail "output-to-file: the program wrote $(wc -c <"$WORK/out.txt") bytes"
check input-from-null 1 "catalog: standard input is not a terminal" "$PROGRAM </dev/null"
check input-from-pipe 1 "catalog: standard input is not a terminal" "echo | $PROGRAM"
check neither 1 "catalog: standard input and standard output are not terminals" \
  "$PROGRAM </dev/null >'$WORK/out.txt'"
check term-unset 1 "catalog: TERM is not set, so the terminal's type is unknown" \
  "env -u TERM $PROGRAM"
check term-empty 1 "catalog: TERM is empty, so the terminal's type is unknown" "TERM= $PROGRAM"
check term-dumb 1 'catalog: the terminal type "dumb" cannot place the cursor, which the screen needs' \
  "TERM=dumb $PROGRAM"
check term-without-cursor-addressing 1 \
  'catalog: the terminal type "lpr" cannot place the cursor, which the screen needs' "TERM=lpr $PROGRAM"
check term-unknown 1 'catalog: the terminal type "no-such-type" is not known here (no terminfo entry)' \
  "TERM=no-such-type $PROGRAM"
echo "PASS: the command line and the standard streams in a real terminal"
