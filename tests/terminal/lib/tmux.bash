# Drives the built program in a real terminal: a private tmux server with one pane running a plain
# shell, 80 x 25 unless PANE_SIZE says otherwise ("120 35"). Sourced by the scripts beside it; each
# defines what it types and what it expects.
#
# The scripts run beside other tests and builds on a loaded machine: every step waits for what it
# expects, with bounds far beyond what a quiet machine needs, and never sleeps a fixed time in
# place of a condition. A text is looked for in a capture held whole, never in a pipe into a search
# that stops at its first match (the capture's writer would fail on the closed pipe). Every tmux
# command names its session exactly ("=t:"): a bare "t" also matches the start of a window's name
# in the newest session, which tmux names after the command running there.
set -euo pipefail

BUILD_DIR=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
PROGRAM="$BUILD_DIR/catalog"
SOCKET="catalog-test-$$"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/catalog-tmux-XXXXXX")
FOLDER="$WORK/folder"
mkdir -p "$FOLDER"
# The longest wait for anything the program or the shell is to show.
WAIT_SECONDS=60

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

# wait_until WHAT COMMAND...: runs COMMAND until it succeeds, at most WAIT_SECONDS.
wait_until() {
  local what=$1
  shift
  local deadline=$((SECONDS + WAIT_SECONDS))
  until "$@"; do
    ((SECONDS < deadline)) || fail "never: $what"
    sleep 0.1
  done
}

# True when the pane of session $1 shows only the shell's prompt, at its top left.
at_prompt() {
  local text
  text=$(tmux -L "$SOCKET" capture-pane -t "=$1:" -p)
  [[ $text =~ ^\$[[:space:]]*$ ]]
}

# True when the pane is COLUMNS x ROWS.
pane_is() { [ "$(tmux -L "$SOCKET" display -p -t '=t:' '#{pane_width} #{pane_height}')" = "$1 $2" ]; }

# A plain shell in session $1 (of $2 x $3) in the folder, once its cleared screen shows the prompt.
start_session() {
  tmux -L "$SOCKET" -f /dev/null new-session -d -s "$1" -x "$2" -y "$3" \
    "env -i PATH=/usr/bin:/bin HOME=$WORK HISTFILE=/dev/null TERM=tmux-256color LANG=C.UTF-8 ${EXTRA_ENV:-} bash --norc --noprofile"
  tmux -L "$SOCKET" set-option -t "=$1:" status off >/dev/null
  tmux -L "$SOCKET" send-keys -t "=$1:" -l "PS1='$ '; cd '$FOLDER'; clear"
  tmux -L "$SOCKET" send-keys -t "=$1:" Enter
  wait_until "the shell of session $1 shows its prompt" at_prompt "$1"
}

start_shell() {
  local size
  read -r -a size <<<"${PANE_SIZE:-80 25}"
  start_session t "${size[0]}" "${size[1]}"
  resize "${size[0]}" "${size[1]}" >/dev/null 2>&1 || true
  wait_until "the pane is ${size[0]} x ${size[1]}" pane_is "${size[0]}" "${size[1]}"
}

# Put before a command, runs it as an ordinary user would: the superuser without the capabilities
# that pass over a file's mode (an ordinary user holds none of them).
AS_ORDINARY_USER=""
[ "$(id -u)" -ne 0 ] || AS_ORDINARY_USER="setpriv --bounding-set -dac_override,-dac_read_search,-fowner --"

# Starts the program from the shell, after RUN_AS when it is set; its exit code is printed after
# it ends.
start_program() {
  type_line "echo shell-before; ${RUN_AS:-} $PROGRAM; echo EXIT=\$?"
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
  press_f3
  keys Escape
  wait_for "Press <Enter> to Select"
  settle
}

# Types each argument into the form's next field, each ended by Enter (what is typed ahead waits
# for the field that reads it).
type_fields() {
  local field
  for field in "$@"; do
    tmux -L "$SOCKET" send-keys -t '=t:' -l "$field"
    keys Enter
  done
}

# Waits until the shell printed the run's exit code $1 after $2: a signal or a refusal ends the
# run by itself, where the program would otherwise wait for a key without end.
expect_exit() {
  local deadline=$((SECONDS + WAIT_SECONDS))
  until screen_has "EXIT=$1"; do
    ((SECONDS < deadline)) || fail "no EXIT=$1 after $2"
    sleep 0.05
  done
}

# The program started by the shell of session $1 (t unless given); other tests may run the same
# program at the time.
program_pid() {
  pgrep -P "$(tmux -L "$SOCKET" display-message -p -t "=${1:-t}:" '#{pane_pid}')" -x catalog
}

# The bytes process $1 has read so far.
bytes_read() { sed -n 's/^rchar: //p' "/proc/$1/io"; }
read_at_least() { (($(bytes_read "$1") >= $2)); }

# keys_read PID BEFORE COUNT: waits until process PID has read COUNT more bytes than BEFORE, so
# that keys sent to it have reached it (and cannot be dropped along with what is typed later).
keys_read() {
  wait_until "the program read the keys" read_at_least "$1" $(($2 + $3))
}

# True when process $1 sleeps, as it does while it waits for a key.
sleeping() {
  local stat
  stat=$(<"/proc/$1/stat")
  stat=${stat##*) }
  [ "${stat%% *}" = S ]
}

# True when ORDER.DAT in the folder holds something other than order-before.
order_changed() { [ -e "$FOLDER/ORDER.DAT" ] && ! cmp -s "$FOLDER/ORDER.DAT" "$WORK/order-before"; }

# F3 on the highlighted line: waits until ORDER.DAT took it.
press_f3() {
  : >"$WORK/order-before"
  [ ! -e "$FOLDER/ORDER.DAT" ] || cp "$FOLDER/ORDER.DAT" "$WORK/order-before"
  keys F3
  wait_until "ORDER.DAT took the line" order_changed
}

# From the main menu with the bar anywhere: "Quit" (the last item), and the run's exit code 0.
quit_from_main_menu() {
  keys End
  settle
  keys Enter
  wait_for "EXIT=0"
}

resize() { tmux -L "$SOCKET" resize-window -t '=t:' -x "$1" -y "$2"; }
type_line() { tmux -L "$SOCKET" send-keys -t '=t:' -l "$1"; tmux -L "$SOCKET" send-keys -t '=t:' Enter; }
keys() { tmux -L "$SOCKET" send-keys -t '=t:' "$@"; }
screen_text() { tmux -L "$SOCKET" capture-pane -t '=t:' -p; }
screen_with_colours() { tmux -L "$SOCKET" capture-pane -t '=t:' -p -e; }
screen_row() {
  local text
  text=$(screen_text)
  sed -n "${1}p" <<<"$text"
}
# Wrapped lines are joined, so a long message can be found whole.
joined_text() { tmux -L "$SOCKET" capture-pane -t '=t:' -p -J; }

# True when the screen (row $1) shows the text $2, a fixed string.
screen_has() {
  local text
  text=$(screen_text)
  [[ $text == *"$1"* ]]
}
row_has() {
  local text
  text=$(screen_row "$1")
  [[ $text == *"$2"* ]]
}
joined_has() {
  local text
  text=$(joined_text)
  [[ $text == *"$1"* ]]
}

# Waits until the screen shows the text (a fixed string).
wait_for() {
  local text=$1
  local deadline=$((SECONDS + WAIT_SECONDS))
  until screen_has "$text"; do
    ((SECONDS < deadline)) || fail "the screen never showed: $text"
    sleep 0.1
  done
}

# Waits until the screen no longer changes for a moment (the program waits for a key).
settle() {
  local previous="" current
  local deadline=$((SECONDS + WAIT_SECONDS))
  while ((SECONDS < deadline)); do
    current=$(screen_with_colours)
    [ "$current" = "$previous" ] && return 0
    previous=$current
    sleep 0.1
  done
}

# Sends keys and waits until the screen has changed and settled again.
press() {
  local before
  before=$(screen_with_colours)
  keys "$@"
  local deadline=$((SECONDS + WAIT_SECONDS))
  while [ "$(screen_with_colours)" = "$before" ]; do
    ((SECONDS < deadline)) || fail "the screen did not change after: $*"
    sleep 0.05
  done
  settle
}

expect_screen() {
  joined_has "$1" || fail "expected on screen: $1"
}

expect_no_screen() {
  if joined_has "$1"; then fail "not expected on screen: $1"; fi
}

# The pane's bytes from now on, in $PANE_LOG: a refused start must not take the terminal over.
log_pane() {
  PANE_LOG="$WORK/pane.log"
  tmux -L "$SOCKET" pipe-pane -t '=t:' -o "cat >> '$PANE_LOG'"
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
  wait_for "END-$name="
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
