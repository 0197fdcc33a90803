#!/usr/bin/env bash
# The real program under a real X server and window manager: it maps a window titled
# "Мельдина", and closing that window ends it with exit status 0.
#   smoke_test.sh PROGRAM LAYOUT idle|round|warning   (closed idle, mid-round, or while
#   the warning box is open; LAYOUT is the window_layout.txt the build writes)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/test_display.sh"
program=$1
layout=$2
scenario=$3
title='Мельдина'

start_display 800x600x24
"$program" &
app=$!
# Where no window comes, what the screen held instead tells why.
no_window() {
    echo "smoke: the program is $(kill -0 "$app" 2>/dev/null && echo "still running" || echo gone); the X windows:"
    xwininfo -root -tree | head -60
    exit 1
}
window=$(wait_window "$title") || no_window
eval "$(xdotool getwindowgeometry --shell "$window")"
# shellcheck disable=SC2153  # WIDTH and HEIGHT come from the eval above
echo "smoke: window $window mapped, ${WIDTH}x${HEIGHT}"
# shellcheck disable=SC2153  # the same
if [ "$WIDTH" != 398 ] || [ "$HEIGHT" != 356 ]; then echo "smoke: expected a 398x356 client area"; exit 1; fi

# shellcheck disable=SC2317  # called through wait_for
balls_shown() { [[ "$(field_of "$window" "$layout")" =~ balls=([0-9]+) ]] && ((BASH_REMATCH[1] >= $1)); }
# shellcheck disable=SC2317  # called through wait_for
lead_right_of() { lead_of "$window" "$layout" && ((lead_x > $1)); }

case "$scenario" in
round)
    xdotool windowfocus --sync "$window"
    xdotool key --window "$window" BackSpace BackSpace BackSpace 2 0 Return
    wait_for "the round's balls on the field" 30 balls_shown 15
    # From the lead ball standing, as Esc leaves it: the distance counts from where it stood.
    xdotool key --window "$window" Escape
    lead_x=
    wait_for "the lead ball to stand" 30 lead_stood "$window" "$layout"
    start=$lead_x
    xdotool key --window "$window" Right
    wait_for "the lead ball to move right from x $start" 30 lead_right_of "$((start + 20))"
    echo "smoke: a round runs and the right arrow moves the lead ball"
    ;;
warning)
    xdotool windowfocus --sync "$window"
    xdotool key --window "$window" BackSpace BackSpace BackSpace 4 Return
    wait_window 'Внимание!' >/dev/null
    echo "smoke: the warning box is open"
    ;;
esac

wmctrl -i -c "$window"
wait_exit "$app" || { echo "smoke: the program did not end on close"; kill "$app"; exit 1; }
status=0
wait "$app" || status=$?
echo "smoke: closed while $scenario, exit status $status"
exit "$status"
