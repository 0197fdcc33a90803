#!/usr/bin/env bash
# Makes docs/screenshot.png: the real program under Xvfb and a window manager, a round
# of 30 balls a few seconds in, with the lead ball steered by the arrow keys.
#   scripts/screenshot.sh [PROGRAM] [OUTPUT]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/test_display.sh
program=${1:-build/default/app/meldina}
output=${2:-docs/screenshot.png}

start_display 800x600x24
"$program" &
at_exit "kill $!"
window=$(wait_window 'Мельдина' 20)
xdotool windowfocus --sync "$window"
xdotool key --window "$window" BackSpace BackSpace BackSpace 3 0 Return
# The pauses are the shot's own timeline (how long the lead ball runs each way), not
# waits for anything.
sleep 0.6
xdotool key --window "$window" Down
sleep 0.8
xdotool key --window "$window" Right
sleep 1.2
xdotool key --window "$window" Down
sleep 0.4
import -frame -window "$window" "$output"
echo "wrote $output"
