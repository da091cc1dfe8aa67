# Drives the built program in a real terminal: a private tmux server with one pane running a plain
# shell, 80 x 25 unless PANE_SIZE says otherwise ("120 35"). Sourced by the scripts beside it; each
# defines what it types and what it expects.
set -euo pipefail

BUILD_DIR=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
PROGRAM="$BUILD_DIR/catalog"
SOCKET="catalog-test-$$"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/catalog-tmux-XXXXXX")
FOLDER="$WORK/folder"
mkdir -p "$FOLDER"

cleanup() {
  tmux -L "$SOCKET" kill-server 2>/dev/null || true
  chmod -R u+rwx "$WORK" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen:" >&2
  screen_text >&2 || true
  exit 1
}

start_shell() {
  local size
  read -r -a size <<<"${PANE_SIZE:-80 25}"
  tmux -L "$SOCKET" -f /dev/null new-session -d -s t -x "${size[0]}" -y "${size[1]}" \
    "env -i PATH=/usr/bin:/bin HOME=$WORK HISTFILE=/dev/null TERM=tmux-256color LANG=C.UTF-8 ${EXTRA_ENV:-} bash --norc --noprofile"
  tmux -L "$SOCKET" set-option -t t status off >/dev/null
  resize "${size[0]}" "${size[1]}" >/dev/null 2>&1 || true
  type_line "PS1='$ '; cd '$FOLDER'; clear"
  sleep 0.3
}

# Starts the program from the shell; its exit code is printed after it ends.
start_program() {
  type_line "echo shell-before; $PROGRAM; echo EXIT=\$?"
}

# Starts the program on the packed demo catalogue and waits for the main menu.
start_demo_at_main_menu() {
  [ -e "$FOLDER/CATALOG.VRX" ] || cp "$BUILD_DIR/demo/CATALOG.VRX" "$FOLDER/"
  start_program
  wait_for "Press <Enter>"
  keys Enter
  wait_for "Index of programs"
  settle
}

# Moves the main menu's bar from the first item to item N and picks it (the demo menu has 11).
pick() {
  local i
  for ((i = 1; i < $1; i++)); do keys Down; done
  settle
  keys Enter
}

# Opens the listing at item N of the demo's main menu (the bar starts on item 1), F3 on its first
# line, and Esc back to the main menu.
capture_first_line_of_item() {
  pick "$1"
  wait_for "Anytime you see a listing"
  settle
  keys F3
  settle
  keys Escape
  wait_for "Press <Enter> to Select"
  settle
}

# Types each argument into the form's next field, each ended by Enter.
type_fields() {
  local field
  for field in "$@"; do
    sleep 0.2
    tmux -L "$SOCKET" send-keys -t t -l "$field"
    keys Enter
  done
}

# Waits until the shell printed the run's exit code $1, at most 2 seconds after $2: a signal or a
# refusal must end the run at once, not after some timeout.
expect_exit() {
  local deadline=$((SECONDS + 2))
  while ((SECONDS < deadline)); do
    if screen_text | grep -qF -- "EXIT=$1"; then return 0; fi
    sleep 0.05
  done
  fail "no EXIT=$1 within 2 seconds of $2"
}

# From the main menu with the bar anywhere: "Quit" (the last item), and the run's exit code 0.
quit_from_main_menu() {
  keys End
  settle
  keys Enter
  wait_for "EXIT=0"
}

resize() { tmux -L "$SOCKET" resize-window -t t -x "$1" -y "$2"; }
type_line() { tmux -L "$SOCKET" send-keys -t t -l "$1"; tmux -L "$SOCKET" send-keys -t t Enter; }
keys() { tmux -L "$SOCKET" send-keys -t t "$@"; }
screen_text() { tmux -L "$SOCKET" capture-pane -t t -p; }
screen_with_colours() { tmux -L "$SOCKET" capture-pane -t t -p -e; }
screen_row() { screen_text | sed -n "${1}p"; }

# Waits until the screen shows the text (a fixed string), at most the given seconds.
wait_for() {
  local text=$1 seconds=${2:-10}
  local deadline=$((SECONDS + seconds))
  while ((SECONDS < deadline)); do
    if screen_text | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  fail "the screen never showed: $text"
}

# Waits until the screen no longer changes for a moment (the program waits for a key).
settle() {
  local previous="" current
  for _ in $(seq 1 50); do
    current=$(screen_with_colours)
    [ "$current" = "$previous" ] && return 0
    previous=$current
    sleep 0.1
  done
}

# Wrapped lines are joined, so a long message can be found whole.
joined_text() { tmux -L "$SOCKET" capture-pane -t t -p -J; }

# Sends keys and waits until the screen has changed (at most 5 seconds) and settled again.
press() {
  local before
  before=$(screen_with_colours)
  keys "$@"
  local deadline=$((SECONDS + 5))
  while ((SECONDS < deadline)) && [ "$(screen_with_colours)" = "$before" ]; do sleep 0.05; done
  settle
}

expect_screen() {
  joined_text | grep -qF -- "$1" || fail "expected on screen: $1"
}

expect_no_screen() {
  if joined_text | grep -qF -- "$1"; then fail "not expected on screen: $1"; fi
}

# The pane's bytes from now on, in $PANE_LOG: a refused start must not take the terminal over.
log_pane() {
  PANE_LOG="$WORK/pane.log"
  tmux -L "$SOCKET" pipe-pane -t t -o "cat >> '$PANE_LOG'"
}

# What the folder holds: every entry with its kind, size and checksum.
folder_state() {
  (cd "$FOLDER" && find . -mindepth 1 -printf '%p %y %s\n' | sort &&
    find . -mindepth 1 -type f -exec md5sum {} + | sort)
}

# expect_refusal NAME CODE STDERR COMMAND: runs COMMAND in the shell (standard error into a file)
# and expects the exit code and standard error (one line, or nothing), with the terminal never
# taken over (the pane received no switch to the alternate screen; log_pane first) and the folder
# as it was.
expect_refusal() {
  local name=$1 code=$2 expected=$3 command=$4
  local before got
  before=$(folder_state)
  rm -f "$WORK/err.txt"
  : >"$PANE_LOG"
  type_line "$command 2>'$WORK/err.txt'; echo \"E\"\"ND-$name=\$?\""
  wait_for "END-$name=" 30
  got=$(screen_text | sed -n "s/^END-$name=//p")
  [ "$got" = "$code" ] || fail "$name: exit code $got, expected $code"
  if [ -n "$expected" ]; then
    [ "$(cat "$WORK/err.txt")" = "$expected" ] ||
      fail "$name: standard error was '$(cat "$WORK/err.txt")', expected '$expected'"
    [ "$(wc -l <"$WORK/err.txt")" -eq 1 ] || fail "$name: more than one line on standard error"
  else
    [ ! -s "$WORK/err.txt" ] || fail "$name: standard error was '$(cat "$WORK/err.txt")'"
  fi
  if grep -qF $'\e[?1049h' "$PANE_LOG"; then fail "$name: the program took the terminal over"; fi
  [ "$(folder_state)" = "$before" ] || fail "$name: the folder changed: $(ls -A "$FOLDER")"
}
