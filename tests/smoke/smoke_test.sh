#!/usr/bin/env bash
# The real program under a real X server and window manager: it maps a window titled
# "Мельдина", and closing that window ends it with exit status 0.
#   smoke_test.sh PROGRAM idle|round|warning   (closed idle, mid-round, or while the
#   warning box is open)
set -euo pipefail
export LC_ALL=C.UTF-8  # the window titles are Russian: the X tools match them only in UTF-8
if [ "${MELDINA_SMOKE_INSIDE:-}" != 1 ]; then
    MELDINA_SMOKE_INSIDE=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi
program=$1
scenario=$2
title='Мельдина'

openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done

"$program" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1)
[ "$(xdotool getwindowname "$window")" = "$title" ] || { echo "smoke: wrong title"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "smoke: window $window mapped, ${WIDTH}x${HEIGHT}"
[ "$WIDTH" = 398 ] && [ "$HEIGHT" = 356 ] || { echo "smoke: expected a 398x356 client area"; exit 1; }

case "$scenario" in
round)
    xdotool windowfocus --sync "$window"
    xdotool key --window "$window" BackSpace BackSpace BackSpace 2 0 Return
    sleep 1.5
    xdotool key --window "$window" Right
    sleep 0.5
    ;;
warning)
    xdotool windowfocus --sync "$window"
    xdotool key --window "$window" BackSpace BackSpace BackSpace 4 Return
    timeout 20 xdotool search --sync --onlyvisible --name '^Внимание!$' >/dev/null
    echo "smoke: the warning box is open"
    ;;
esac

wmctrl -i -c "$window"
status=0
timeout 20 tail --pid="$app" -f /dev/null || { echo "smoke: the program did not end on close"; kill "$app"; exit 1; }
wait "$app" || status=$?
echo "smoke: closed while $scenario, exit status $status"
exit "$status"
