#!/usr/bin/env bash
# ./play as a player runs it, on a private X display: it installs what is missing,
# builds the game and starts it; closing the game's window ends ./play with status 0.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/test_display.sh"

start_display 800x600x24
log=$(mktemp)
at_exit "rm -f '$log'"
"$here/../../play" >"$log" 2>&1 &
play=$!
at_exit "kill $play"
# The first run on a machine builds the game before its window shows; a ./play that
# fails ends before.
wait_for "the game's window" 600 eval "visible_window 'Мельдина' || ! kill -0 $play"
window=$(visible_window 'Мельдина') || { cat "$log"; echo "play: ./play ended without a window"; exit 1; }
wmctrl -i -c "$window"
wait_exit "$play" 20 || { echo "play: the game did not end on close"; exit 1; }
status=0
wait "$play" || status=$?
[ "$status" -eq 0 ] || { cat "$log"; echo "play: the game ended with status $status"; exit 1; }
echo "play: ./play started the game, and closing its window ended it with status 0"
