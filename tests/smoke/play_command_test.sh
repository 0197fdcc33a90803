#!/usr/bin/env bash
# ./play as a player runs it, as the README shows it, on a private X display: it
# installs what is missing, builds the game and starts it; closing the game's window
# ends ./play with status 0.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/test_display.sh"
ok() { echo "play: $*"; }
fail() { cat "$log"; echo "play: $*"; exit 1; }

start_display 800x600x24
log=$(mktemp)
at_exit "rm -f '$log'"
cd "$here/../.."
source scripts/doc_commands.sh
play_command=$(doc_command README.md '\./play')
bash -c "$play_command" >"$log" 2>&1 &
play=$!
at_exit "kill $play"
# The first run on a machine builds the game before its window shows; a ./play that
# fails ends before.
wait_for "the game's window" 600 eval "visible_window 'Мельдина' || ! kill -0 $play"
window=$(visible_window 'Мельдина') || fail "./play ended without a window"
wmctrl -i -c "$window"
ended_cleanly "$play" "after ./play started it"
