# The measures of bench/run on one platform: the game beside the bare Qt programs of
# bench/reference_window.cpp, each started as the platform's profile says, with medians
# and ratios in one table. Sourced by bench/run (Linux) and bench/wine.sh (the Windows
# build under Wine), after scripts/test_display.sh and start_display. The profile sets
#   game=(COMMAND...) reference=(...) startup_probe=(...) clock_bench=(...)
#                      how each program starts; the process started is the program's own
#   repeats, out       repetitions of each measure, and the folder for the raw figures
#   seconds            how long each cost is measured (10; fewer only to show it works)
# shellcheck disable=SC2154  # the profile above sets them, before it sources this

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# Wine's programs end their lines with \r.
numbers() { tr -d '\r'; }
# CPU time of every thread of a process so far, in seconds (scheduler statistics, in ns).
cpu_seconds() { cat /proc/"$1"/task/*/schedstat | awk '{ ns += $1 } END { printf "%.4f", ns / 1e9 }'; }
# CPU seconds the process spends in $seconds wall seconds, as CPU seconds per wall
# second times SCALE: 1 for per second, 10 for per 10 seconds.
cpu_over() {  # PID SCALE
    local before after
    before=$(cpu_seconds "$1"); sleep "$seconds"; after=$(cpu_seconds "$1")
    awk -v a="$before" -v b="$after" -v s="$seconds" -v scale="$2" 'BEGIN { printf "%.4f\n", (b - a) / s * scale }'
}
# The process's peak resident memory so far, in KiB.
peak_memory() { awk '/^VmHWM:/ { print $2 }' /proc/"$1"/status; }

type_count() {  # WINDOW DIGIT...: a new count for the balls, and Enter
    focus_window "$1"
    xdotool key ctrl+a "${@:2}" Return
}
close_box() {  # answers the message box that ends a round
    local box
    box=$(wait_window 'Вы (проиграли|выиграли)!' 30)
    focus_window "$box"
    xdotool key Return
}
start_program() {  # TITLE COMMAND...: sets $pid and $window
    "${@:2}" >/dev/null 2>&1 &
    pid=$!
    window=$(wait_window "$1" 60)
}
stop_program() {
    wmctrl -i -c "$window"
    wait_exit "$pid" 30 || kill "$pid"
    wait "$pid" 2>/dev/null || true
}
start_game() { start_program 'Мельдина' "${game[@]}"; }
start_reference() { start_program reference "${reference[@]}" "$1"; }

measure_clock() {  # [INTERVALS.csv]: where the first 60-ball round's tick intervals go
    echo "== Clock: tick lateness over a 60-ball round, and Set to the loss of a 5-ball round"
    "${clock_bench[@]}" "$repeats" "$@" 2>/dev/null | numbers >"$out/clock.txt"
}

measure_play() {
    echo "== Cost of play: CPU seconds per wall second during a 60-ball round"
    for _ in $(seq "$repeats"); do
        start_game
        type_count "$window" 6 0
        sleep 1
        cpu_over "$pid" 1 >>"$out/play_game"
        stop_program
        start_reference discs
        sleep 1
        cpu_over "$pid" 1 >>"$out/play_reference"
        stop_program
    done
}

measure_idle() {
    echo "== Cost of idle: CPU seconds over 10 idle seconds, before a round and after one"
    for _ in $(seq "$repeats"); do
        start_game
        sleep 1
        cpu_over "$pid" 10 >>"$out/idle_before"
        type_count "$window" 5
        close_box
        sleep 1
        cpu_over "$pid" 10 >>"$out/idle_after"
        stop_program
        start_reference idle
        sleep 1
        cpu_over "$pid" 10 >>"$out/idle_reference"
        stop_program
    done
}

measure_startup() {
    echo "== Start-up to the first frame"
    local mode
    for _ in $(seq $((repeats * 3))); do
        for mode in game empty caption; do
            "${startup_probe[@]}" "$mode" 2>/dev/null | numbers >>"$out/startup_$mode"
        done
    done
}

measure_memory() {
    echo "== Peak resident memory: $((seconds / 2)) s into a 60-ball round, and of an empty window and one with a text field"
    local mode
    for _ in $(seq "$repeats"); do
        start_game
        type_count "$window" 6 0
        sleep $((seconds / 2))
        peak_memory "$pid" >>"$out/rss_game"
        stop_program
        # Any window that shows text loads a font, which an empty one never does.
        for mode in empty idle; do
            start_reference "$mode"
            sleep $((seconds / 2))
            peak_memory "$pid" >>"$out/rss_$mode"
            stop_program
        done
    done
}

measure_all() {  # [INTERVALS.csv]
    measure_clock "$@"
    measure_play
    measure_idle
    measure_startup
    measure_memory
}

# The table of what measure_all found, under a title; extra rows (the rules' own
# benchmark) come first.
print_table() {  # TITLE [ROW...]
    clock() { awk -v who="$1" -v what="$2" '$1 == who && $2 == what { print $3 }' "$out/clock.txt"; }
    m() { median <"$out/$1"; }
    local idle_margin loss rows="" row
    for row in "${@:2}"; do rows+=$row$'\n'; done
    idle_margin=$(awk -v b="$(m idle_before)" -v a="$(m idle_after)" -v r="$(m idle_reference)" \
        'BEGIN { w = (b > a) ? b : a; printf "%+.3f", w - r }')
    lateness() { echo "$(clock "$1" lateness_p50_ms) / $(clock "$1" lateness_p99_ms) / $(clock "$1" lateness_max_ms) ms"; }
    loss=$(clock game loss_s)
    cat <<TABLE

$1

| Measure | Game | Reference | Ratio or margin | Target |
|---|---|---|---|---|
$rows| Tick lateness p50 / p99 / max, 60-ball round | $(lateness game) | plain timer: $(lateness plain_timer) | | p50 ≤ 1 ms |
| Set to the loss of a 5-ball round | $loss s | plain timer: $(clock plain_timer loss_s) s | $(awk -v s="$loss" 'BEGIN { printf "%+.2f %%", (s / 7 - 1) * 100 }') from 7.00 s | within 0.5 % |
| CPU per wall second, 60-ball round | $(m play_game | xargs printf "%.4f") | $(m play_reference | xargs printf "%.4f") | $(ratio "$(m play_game)" "$(m play_reference)") | ≤ 1.2 |
| CPU over 10 idle s, before / after a round | $(m idle_before) / $(m idle_after) s | $(m idle_reference) s | $idle_margin s | ≤ +0.02 s |
| Launch to first frame | $(m startup_game) ms | empty: $(m startup_empty) ms; one caption: $(m startup_caption) ms | $(ratio "$(m startup_game)" "$(m startup_empty)"); to one caption: $(ratio "$(m startup_game)" "$(m startup_caption)") | ≤ 1.3 |
| Peak resident memory | $(m rss_game) KiB | empty: $(m rss_empty) KiB; with a text field: $(m rss_idle) KiB | $(ratio "$(m rss_game)" "$(m rss_empty)"); to the text field: $(ratio "$(m rss_game)" "$(m rss_idle)") | ≤ 1.2 |

Medians of $repeats runs ($((repeats * 3)) for start-up), each cost over $seconds s; raw figures in $out/.
TABLE
}
