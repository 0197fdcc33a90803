#!/usr/bin/env bash
# Plays the real program, built with the sanitizers, again and again under a Wayland
# compositor on a busy machine, on the paths where Qt's Wayland platform has crashed:
# the help, a refused count and the round's end boxes, each with the game clicked while
# it waits, so that activation goes from the box to the game and back; the game
# minimised mid-round, its box coming while it is, and brought back by the window
# switcher; and the game closed at the moments when an activation token may still be
# pending. Every game must end with status 0, and a sanitizer's report fails it. It
# ends with what was tried, and how many activation tokens were asked for and answered.
# The display, the compositor and the functions are wayland_check.sh's.
#   wayland_stress.sh COMPOSITOR PROGRAM LAYOUT PACKAGING [GAMES]
# Beside the game, one spinning process for each core it may run on keeps them busy.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
games=${5:-12}
# The sanitizers' reports go to the game's log. A leak is not what this looks for: Qt
# keeps each activation token it asked for until the program ends.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# shellcheck disable=SC2034  # read by wayland_check.sh
wayland_driver_only=1
# shellcheck source=wayland_check.sh
source "$here/wayland_check.sh" "$1" "$2" "$3" "$4"

for _ in $(seq "$(nproc)"); do
    while :; do :; done &
done
declare -A tried=()
tally() { tried[$1]=$((${tried[$1]:-0} + 1)); }

# A box: the game clicked while it waits, then Enter, which the game passes to the box.
answer_box() {  # TITLE
    wait_for "the box \"$1\"" 30 box_open "$1" || return 1
    tally "boxes"
    click_game 200 200
    xdotool key Return
    wait_for "Enter to close \"$1\"" 30 box_closed "$1"
}
end_title() {
    local title
    for title in 'Вы проиграли!' 'Вы выиграли!'; do
        box_open "$title" && echo "$title" && return
    done
    return 1
}
round_end() {  # sets $title, the open end box's
    wait_for "the round's end box" 30 end_title && title=$(end_title) && tally "end boxes: $title"
}
minimise() {
    click_game_button minimise
    wait_for "the minimised game to leave the screen" 30 not_located && tally minimises
}
switch_back() {
    xdotool key "$window_switcher"
    wait_for "the game back from the window switcher" 30 located && wait_for "the game to settle" 30 settled &&
        tally "brought back by the switcher"
}
# A round of 5 balls; in every other one the game is minimised until its box has come.
play_round() {  # NUMBER
    round_by_keys 5 || return 1
    tally rounds
    if (($1 % 2)); then
        minimise || return 1
        round_end || return 1
        switch_back || return 1
    else
        round_end || return 1
    fi
    answer_box "$title"
}
# The moments of the close, one after the other from game to game.
close_kinds=(restored box-open mid-round box-answered)
close_at() {  # KIND
    case $1 in
    restored) minimise && switch_back ;;
    box-open) round_by_keys 5 && round_end ;;
    mid-round) round_by_keys 5 ;;
    box-answered) round_by_keys 5 && round_end && xdotool key Return ;;
    esac || fail "the game could not be brought to its close $1"
    close_game "$1" "stress-$1"
    tally "closes $1"
}

started=$(now)
for game_number in $(seq "$games"); do
    start_game "stress-$game_number" || continue
    click_game $((296 + 44)) $((8 + 12))  # the help button, shown before the first round
    answer_box 'Справка' || fail "game $game_number: the help"
    click_game $((148 + 16)) $((4 + 14))  # the count, which the help button took the focus from
    xdotool key ctrl+a 4 Return
    answer_box 'Внимание!' || fail "game $game_number: the refused count"
    for round in 1 2 3; do
        play_round "$round" || fail "game $game_number: round $round"
    done
    kind=${close_kinds[game_number % ${#close_kinds[@]}]}
    close_at "$kind"
    hidden_after_last_frame "$log"
    if grep -l 'Sanitizer\|runtime error\|corrupted\|double free' "$log"; then
        fail "game $game_number: $(grep -m 3 'Sanitizer\|runtime error\|corrupted\|double free\|#[0-9] ' "$log")"
    fi
done

asked=$(cat "$scratch"/game-stress-*.log | grep -c 'get_activation_token(' || true)
answered=$(cat "$scratch"/game-stress-*.log | grep -c "xdg_activation_token_v1$oid\.done(" || true)
echo "== $compositor: $games games in $(awk -v s="$started" -v e="$(now)" 'BEGIN {printf "%.0f", e - s}') s" \
    "on $(nproc) cores, each with a spinning process beside the game"
for what in "${!tried[@]}"; do echo "   $what: ${tried[$what]}"; done | sort
echo "   activation tokens asked for: $asked, answered: $answered"
if [ "$failures" -ne 0 ]; then
    echo "wayland stress: $compositor: $failures checks failed; logs and screenshots in $shots-*"
    exit 1
fi
echo "wayland stress: $compositor: every game ended with status 0"
