#!/usr/bin/env bash
# In a real terminal, while the program waits for a key: a smaller window shows the notice and the
# screen comes back whole when it fits again; the break key ends the run with "^C" and exit code
# 255; SIGTERM and SIGHUP end it at once with 255. Each end gives the shell screen back.
source "$(dirname "$0")/lib/tmux.bash"

resize() { tmux -L "$SOCKET" resize-window -t t -x "$1" -y "$2"; }
# The program started by this pane's shell (other tests may run the same program at the time).
program_pid() { pgrep -P "$(tmux -L "$SOCKET" display-message -p -t t '#{pane_pid}')" -x catalog; }

# Waits until the shell printed the exit code of the run, at most 2 seconds: a signal must end
# the wait for a key at once, not after some timeout.
expect_exit() {
  local deadline=$((SECONDS + 2))
  while ((SECONDS < deadline)); do
    if screen_text | grep -qF -- "EXIT=$1"; then return 0; fi
    sleep 0.05
  done
  fail "no EXIT=$1 within 2 seconds of $2"
}

start_shell
start_demo_at_main_menu
resize 70 20
wait_for "Please enlarge the terminal to 80 x 25 (now 70 x 20)."
expect_no_screen "Index of programs"
resize 80 25
wait_for "Index of programs"
settle
expect_screen "Press <Enter> to Select"
expect_no_screen "Please enlarge"

keys C-c
expect_exit 255 "the break key"
expect_screen "^C"
expect_no_screen "Index of programs"

for signal in TERM HUP; do
  type_line "clear"
  start_demo_at_main_menu
  pid=$(program_pid)
  [ -n "$pid" ] || fail "the program is not running"
  sleep 0.3  # well inside the wait for a key
  kill -s "$signal" "$pid"
  expect_exit 255 "SIG$signal"
  expect_no_screen "Index of programs"
done

echo "PASS: resize, break key, SIGTERM and SIGHUP while waiting for a key"
