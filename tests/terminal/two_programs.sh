#!/usr/bin/env bash
# In a real terminal, two programs and one folder: while one runs, a second started there says in
# one line which process has the folder and ends with exit code 1 without touching a file, and
# catalog-pack does not replace the archive under it. A run killed with SIGKILL leaves no lock
# behind: the next start runs. Each run that ends through Quit leaves only the archive and the
# order. Where the kernel's lock cannot be taken, a lock file does the same.
source "$(dirname "$0")/lib/tmux.bash"

# A second shell in the same folder, in a tmux session of its own.
second() { tmux -L "$SOCKET" "$@"; }
type_second() { second send-keys -t '=u:' -l "$1"; second send-keys -t '=u:' Enter; }
second_text() { second capture-pane -t '=u:' -p -J; }
second_has() {
  local text
  text=$(second_text)
  [[ $text == *"$1"* ]]
}
# Starts the program (after $1, if given) in the second shell and quits it from the main menu.
start_and_quit_second() {
  type_second "clear; ${1:-} $PROGRAM; echo EXIT=\$?"
  wait_for_second "Press <Enter>"
  second send-keys -t '=u:' Enter
  wait_for_second "Index of programs"
  second send-keys -t '=u:' End Enter
  wait_for_second "EXIT=0"
}
wait_for_second() {
  local deadline=$((SECONDS + WAIT_SECONDS))
  until second_has "$1"; do
    if ((SECONDS >= deadline)); then
      echo "--- second screen:" >&2
      second_text >&2
      fail "the second shell never showed: $1"
    fi
    sleep 0.1
  done
}

start_shell
start_session u 80 25
start_demo_at_main_menu
first=$(program_pid)
[ -n "$first" ] || fail "the first program is not running"
before=$(ls -A "$FOLDER")

type_second "clear; $PROGRAM 2>'$WORK/second.err'; echo EXIT=\$?"
wait_for_second "EXIT=1"
[ "$(cat "$WORK/second.err")" = "catalog: $FOLDER is in use by catalog (process $first)" ] ||
  fail "the second program said: $(cat "$WORK/second.err")"
# The screen was cleared before the program started: the shell printed only the exit code since.
shown=$(second_text)
[ "${shown%%$'\n'*}" = "EXIT=1" ] || { second_text >&2; fail "the second program drew"; }
[ "$(ls -A "$FOLDER")" = "$before" ] || fail "the second program changed the folder"

cp "$FOLDER/CATALOG.VRX" "$WORK/archive-before"
type_second "$BUILD_DIR/catalog-pack '$FOLDER/CATALOG.VRX' '$(cd "$(dirname "$0")/../.." && pwd)/demo' 2>&1 | tail -1; echo PACK=\${PIPESTATUS[0]}"
wait_for_second "PACK=1"
second_has "in use by catalog (process $first)" ||
  { second_text >&2; fail "catalog-pack did not name the running program"; }
cmp -s "$FOLDER/CATALOG.VRX" "$WORK/archive-before" || fail "catalog-pack replaced the archive"
[ "$(ls -A "$FOLDER")" = "$before" ] || fail "catalog-pack changed the folder"

# The first program goes on as if alone: a capture, then Quit.
capture_first_line_of_item 1
quit_from_main_menu
[ "$(ls -A "$FOLDER" | tr '\n' ' ')" = "CATALOG.VRX ORDER.DAT " ] ||
  fail "after Quit the folder holds: $(ls -A "$FOLDER")"

# A program killed outright holds nothing: the next one starts and quits.
type_line "clear"
start_demo_at_main_menu
kill -KILL "$(program_pid)"
wait_for "EXIT=137"
start_and_quit_second

# Where the kernel's lock cannot be taken (a folder the program may write and enter but not read),
# a lock file keeps the second program and catalog-pack out the same way; Quit removes it, and one
# that a killed program left is recognised as stale at the next start. As the superuser the
# programs run without the capabilities that pass over the folder's mode.
chmod 0300 "$FOLDER"
type_line "clear"
type_line "$AS_ORDINARY_USER $PROGRAM; echo EXIT=\$?"
wait_for "Press <Enter>"
keys Enter
wait_for "Index of programs"
first=$(program_pid)
[ -n "$first" ] || fail "the first program is not running"
[ -f "$FOLDER/.catalog-lock" ] || fail "no lock file where the kernel's lock cannot be taken"
type_second "clear; $AS_ORDINARY_USER $PROGRAM 2>'$WORK/second.err'; echo EXIT=\$?"
wait_for_second "EXIT=1"
[ "$(cat "$WORK/second.err")" = "catalog: $FOLDER is in use by catalog (process $first)" ] ||
  fail "beside a lock file the second program said: $(cat "$WORK/second.err")"
type_second "clear; $AS_ORDINARY_USER $BUILD_DIR/catalog-pack '$FOLDER/CATALOG.VRX' '$(cd "$(dirname "$0")/../.." && pwd)/demo' 2>&1 | tail -1; echo PACK=\${PIPESTATUS[0]}"
wait_for_second "PACK=1"
second_has "in use by catalog (process $first)" ||
  { second_text >&2; fail "beside a lock file catalog-pack did not name the running program"; }
settle
quit_from_main_menu
[ ! -e "$FOLDER/.catalog-lock" ] || fail "the lock file is left after Quit"

type_line "clear; $AS_ORDINARY_USER $PROGRAM; echo EXIT=\$?"
wait_for "Press <Enter>"
kill -KILL "$(program_pid)"
wait_for "EXIT=137"
[ -f "$FOLDER/.catalog-lock" ] || fail "the killed program left no lock file"
start_and_quit_second "$AS_ORDINARY_USER"
[ ! -e "$FOLDER/.catalog-lock" ] || fail "the stale lock file is left after Quit"
chmod 0700 "$FOLDER"
echo "PASS: one program per folder"
