#!/usr/bin/env bash
# Makes docs/screenshot.png: the real program under Xvfb and a window manager, a round
# of 30 balls a few seconds in, with the lead ball steered by the arrow keys.
#   scripts/screenshot.sh [PROGRAM] [OUTPUT] [LAYOUT]
#   (LAYOUT: the window_layout.txt of PROGRAM's build)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/test_display.sh
program=${1:-build/default/app/meldina}
output=${2:-docs/screenshot.png}
layout=${3:-build/default/window_layout.txt}

start_display 800x600x24
"$program" &
at_exit "kill $!"
window=$(wait_window 'Мельдина')
xdotool windowfocus --sync "$window"
xdotool key --window "$window" BackSpace BackSpace BackSpace 3 0 Return
# The shot's own course, by where the lead ball's centre has got to on the field, in
# pixels: down from its corner, right, and down again.
# shellcheck disable=SC2317  # called through wait_for
round_shown() { [[ "$(field_of "$window" "$layout")" =~ balls=[1-9] ]]; }
# shellcheck disable=SC2317  # the same
lead_down_to() { lead_of "$window" "$layout" && ((lead_y >= $1)); }
# shellcheck disable=SC2317  # the same
lead_right_to() { lead_of "$window" "$layout" && ((lead_x >= $1)); }
wait_for "the round's balls" 30 round_shown
xdotool key --window "$window" Down
wait_for "the lead ball 150 pixels down" 30 lead_down_to 150
xdotool key --window "$window" Right
wait_for "the lead ball 215 pixels right" 30 lead_right_to 215
xdotool key --window "$window" Down
wait_for "the lead ball 215 pixels down" 30 lead_down_to 215
import -frame -window "$window" "$output"
echo "wrote $output"
