#!/usr/bin/env bash
# In a real terminal: normal text comes in light grey on black, not in the terminal's own colours,
# so the screens look as designed on a light background too.
source "$(dirname "$0")/lib/tmux.bash"

start_shell
start_demo_at_main_menu
row=$(screen_with_colours | sed -n 5p)
case "$row" in
  *$'\e[40m Games & Puzzles'*) ;;
  *) fail "the second menu item is not drawn on black: $(printf '%q' "$row")" ;;
esac
case "$row" in
  *$'\e[49m'* | *$'\e[39m'*) fail "the row uses the terminal's own colours: $(printf '%q' "$row")" ;;
esac
quit_from_main_menu
echo "PASS: normal text in light grey on black"
