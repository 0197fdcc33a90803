#!/usr/bin/env bash
# Makes docs/screenshot.png: the real program under Xvfb and a window manager, a round
# of 30 balls a few seconds in, with the lead ball steered by the arrow keys.
#   scripts/screenshot.sh [PROGRAM] [OUTPUT]
set -euo pipefail
export LC_ALL=C.UTF-8  # the window titles are Russian: the X tools match them only in UTF-8
cd "$(dirname "$0")/.."
if [ "${MELDINA_SHOT_INSIDE:-}" != 1 ]; then
    MELDINA_SHOT_INSIDE=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi
program=${1:-build/default/app/meldina}
output=${2:-docs/screenshot.png}

openbox >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
"$program" &
app=$!
trap 'kill $app $wm 2>/dev/null || true' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Мельдина$' | head -n 1)
xdotool windowfocus --sync "$window"
xdotool key --window "$window" BackSpace BackSpace BackSpace 3 0 Return
sleep 0.6
xdotool key --window "$window" Down
sleep 0.8
xdotool key --window "$window" Right
sleep 1.2
xdotool key --window "$window" Down
sleep 0.4
import -frame -window "$window" "$output"
echo "wrote $output"
