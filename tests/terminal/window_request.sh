#!/usr/bin/env bash
# In a real terminal of the xterm family that takes window requests: a window short of 80 x 25
# is asked to grow only what is short (a wide one keeps its width), one large enough is asked
# nothing, and at the end the window gets back what it grew, keeping what was resized by hand
# since. This pane grows as xterm would when asked.
source "$(dirname "$0")/lib/tmux.bash"

PANE_LOG="$WORK/pane.log"
# The window requests the program sent since the log was emptied, one a line, as "rows;columns".
requests() { grep -a -o $'\e\\[8;[0-9]*;[0-9]*t' "$PANE_LOG" | sed 's/^.\[8;//; s/t$//' | tr '\n' ' '; }

# run_case START_COLUMNS START_ROWS ASKED GROWN_TO RESIZED_TO EXPECTED
#   ASKED: the request expected at the start ("" for none); GROWN_TO: the size the pane takes then,
#   as xterm would; RESIZED_TO: a size set by hand before Quit ("" for none); EXPECTED: every
#   request of the run, in order.
run_case() {
  local columns=$1 rows=$2 asked=$3 grown_to=$4 resized_to=$5 expected=$6
  type_line "clear"
  resize "$columns" "$rows"
  sleep 0.3
  : >"$PANE_LOG"
  type_line "echo shell-before; TERM=xterm-256color $PROGRAM; echo EXIT=\$?"
  if [ -n "$asked" ]; then
    local deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)) && [ "$(requests)" != "$asked " ]; do sleep 0.05; done
    [ "$(requests)" = "$asked " ] || fail "$columns x $rows: asked '$(requests)', expected '$asked'"
    # shellcheck disable=SC2086
    resize $grown_to
  fi
  wait_for "Press <Enter>"
  settle
  keys Enter
  wait_for "Index of programs"
  settle
  if [ -n "$resized_to" ]; then
    # shellcheck disable=SC2086
    resize $resized_to
    sleep 0.3
    settle
  fi
  quit_from_main_menu
  [ "$(requests)" = "$expected" ] ||
    fail "$columns x $rows: the run sent '$(requests)', expected '$expected'"
}

cp "$BUILD_DIR/demo/CATALOG.VRX" "$FOLDER/"
start_shell
tmux -L "$SOCKET" pipe-pane -t t -o "cat >> '$PANE_LOG'"

run_case 132 24 "25;132" "132 25" "" "25;132 24;132 "
run_case 80 24 "25;80" "80 25" "" "25;80 24;80 "
run_case 100 30 "" "" "" ""
run_case 60 40 "40;80" "80 40" "" "40;80 40;60 "
# Widened by hand while it runs: the width chosen stays, the rows the request grew go back.
run_case 80 24 "25;80" "80 25" "120 25" "25;80 24;120 "
# Made taller by hand: the rows chosen stay, the columns the request grew go back.
run_case 70 20 "25;80" "80 25" "80 30" "25;80 30;70 "
echo "PASS: the window request grows only what is short and gives back what it grew"
