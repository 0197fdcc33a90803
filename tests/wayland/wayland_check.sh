#!/usr/bin/env bash
# Plays the real program as a native Wayland client of a real compositor, nested in a
# private X display: the window maps with its title and app id, a round through keys,
# the keypad's speed keys measured on screenshots, each title-bar button that the
# compositor or Qt draws clicked with the game alive and playable after, a box that
# cannot be minimised into a lock-up nor hidden behind the game by a click, the keys
# back with the game after a box, closing at any moment, and no protocol error.
# What differs between compositors (how each starts, its title bars, its window
# switcher, its quirks) is in its profile, profiles/COMPOSITOR.sh.
#   wayland_check.sh COMPOSITOR PROGRAM LAYOUT PACKAGING
#   (LAYOUT: the build's window_layout.txt; PACKAGING: its packaging folder, for the
#   desktop entry and icons, by which a compositor finds the window's icon)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/test_display.sh"
compositor=$1
program=$2
layout=$3
packaging=$4
# shellcheck source=profiles/weston.sh
source "$here/profiles/$compositor.sh"
width=800
height=600
failures=0
fail() {
    echo "FAIL: $compositor: $*"
    failures=$((failures + 1))
    if screen 2>/dev/null; then keep_screen "failure-$failures"; fi
}
ok() { echo "ok:   $compositor: $*"; }

start_display 1024x768x24 ${bare_display:+bare}
# What the game and the compositor read (a copy of the program, the desktop entry and
# icons) in a folder that the compositor's user can read too.
scratch=$(mktemp -d)
chmod 755 "$scratch"
at_exit "rm -rf '$scratch'"
cp "$program" "$scratch/meldina"
program=$scratch/meldina
# shellcheck source=last_frames.sh
source "$here/last_frames.sh"
install -D -m 644 "$packaging/org.meldina.Meldina.desktop" "$scratch/share/applications/org.meldina.Meldina.desktop"
for icon in "$packaging"/icons/*/org.meldina.Meldina.png; do
    size=$(basename "$(dirname "$icon")")
    install -D -m 644 "$icon" "$scratch/share/icons/hicolor/${size}x$size/apps/org.meldina.Meldina.png"
done
export XDG_DATA_DIRS=$scratch/share:/usr/share
start_compositor "$compositor" "$width" "$height"
read -r cx cy < <(xwininfo -id "$compositor_window" |
                  awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}')
# Screenshots to look at, beside the build's layout: wayland-COMPOSITOR-WHAT.png.
shots=$(cd "$(dirname "$layout")" && pwd)/wayland-$compositor
keep_screen() { cp "$scratch/screen.png" "$shots-$1.png"; }
# shellcheck disable=SC2016  # expanded when the trap runs
at_exit 'for kept in "$scratch"/game-*.log; do cp "$kept" "$shots-${kept##*/}"; done'
# What still runs in the background (the games, and what a script that sources this one
# starts), but the display and the compositor: the X server killed with them left weston
# seconds to notice, and to end.
# shellcheck disable=SC2016,SC2086  # expanded when the trap runs; a list of numbers
at_exit 'kill $(jobs -p | grep -vxF "$(printf "%s\n" "$compositor_pid" $display_pids)")'

inspect() { /usr/bin/python3 "$here/../../scripts/inspect_screen.py" "$layout" "$@"; }
screen() { import -window root "$scratch/screen.png"; }
# Finds the game's client area on the screen by its lead ball: sets $gx $gy.
located() {
    local where
    screen && where=$(inspect locate "$scratch/screen.png") || return 1
    read -r gx gy <<<"$where"
}
not_located() { screen && ! inspect locate "$scratch/screen.png" >/dev/null; }
# Found at the same place twice running: a window the compositor brings back may glide.
settled() {
    local x=${gx:-} y=${gy:-}
    located && [ "$gx" = "$x" ] && [ "$gy" = "$y" ]
}
# The client area's size, as the build's layout has it.
read -r client_w client_h < <(awk '$1 == "frm" {print $4, $5}' "$layout")
# The field as it shows now, from one reader for the whole check: the motions are
# watched through it, and a look that started a program each time grew dear on a busy
# machine (at twelve spinning processes on two cores, the arrows' round ran out).
coproc field_reader { inspect fields; }
# shellcheck disable=SC2154  # field_reader_PID is the coprocess's
at_exit "kill $field_reader_PID"
field_now() {
    local shown
    echo "$gx $gy" >&"${field_reader[1]}" && read -r -t 30 shown <&"${field_reader[0]}" && echo "$shown"
}
balls_shown() { [[ "$(field_now)" =~ balls=([0-9]+) ]] && ((BASH_REMATCH[1] >= $1)); }
# The lead ball's centre on the field, when it shows: sets $lead_now_x $lead_now_y.
lead_at() {
    [[ "$(field_now)" =~ lead=([-0-9]+),([-0-9]+) ]] && lead_now_x=${BASH_REMATCH[1]} lead_now_y=${BASH_REMATCH[2]} &&
        ((lead_now_x >= 0))
}
# A point of the game's client area (negative y: its title bar) on the X display.
click_game() { pointer_to $((gx + $1)) $((gy + $2)) && xdotool click 1; }
# The title-bar buttons the profile lists, each at its place from the top-right corner
# of the client area of a window.
offers() { [[ " $title_buttons " == *" $1:"* ]]; }
click_title_button() {  # BUTTON CLIENT_LEFT CLIENT_TOP CLIENT_WIDTH
    local place dx dy
    place=${title_buttons#*"$1":}
    IFS=: read -r dx dy <<<"${place%% *}"
    pointer_to $(($2 + $4 + dx)) $(($3 + dy)) && xdotool click 1
}
click_game_button() { click_title_button "$1" "$gx" "$gy" "$client_w"; }
read -r inset_left inset_top inset_right inset_bottom <<<"$frame_insets"
now() { date +%s.%N; }
# Object ids as the client logs them: xdg_toplevel@20 (libwayland up to 1.22) or #20.
oid='[@#][0-9]*'

start_game() {
    # The game closed before may still show while the compositor fades it out: on a busy
    # machine weston showed it for a while, and the new game's window was found at the
    # old one's place, so that its title-bar buttons were missed. The new game starts once
    # no game is on the screen.
    wait_for "the last game's window to leave the screen" 30 not_located ||
        fail "the last game's window stayed on the screen"
    log=$scratch/game-$1.log
    "${as_wayland_user[@]}" env -u DISPLAY HOME="$scratch" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" >"$log" 2>&1 &
    game=$!
    wait_for "the game's window on the screen" 30 located || { fail "no game window"; tail "$log"; return 1; }
    game_toplevel=$(toplevel_titled 'Мельдина') || game_toplevel=none
    # The compositor gives the keyboard to the window clicked; the field takes no focus.
    click_game 200 200
    wait_for "the keyboard with the new game" 30 keyboard_on_game || fail "the clicked game did not get the keyboard"
}
# The Wayland object of the toplevel titled so, from what the client sent.
toplevel_titled() { grep -o "xdg_toplevel$oid\.set_title(\"$1\")" "$log" | tail -n 1 | cut -d. -f1 | grep .; }
# A box is open from its title until its toplevel is destroyed (Wayland reuses ids).
box_open() {
    local id
    id=$(toplevel_titled "$1") || return 1
    awk -v titled="$id.set_title(\"$1\")" -v destroyed="$id.destroy()" \
        'index($0, titled) { t = NR } index($0, destroyed) { d = NR } END { exit !(t > d) }' "$log"
}
box_closed() { ! box_open "$1"; }
# The game's surface has the keyboard: the compositor's last word on it was to enter it.
game_surface() {
    local xdg_surface
    xdg_surface=$(grep -m 1 -o "xdg_surface$oid\.get_toplevel(new id $game_toplevel)" "$log" | cut -d. -f1)
    grep -m 1 -o "get_xdg_surface(new id $xdg_surface, wl_surface$oid)" "$log" | grep -o "wl_surface$oid"
}
keyboard_on_game() {
    grep "wl_keyboard$oid\.\(enter\|leave\)(" "$log" | tail -n 1 | grep -q "enter([0-9]*, $(game_surface),"
}
# What the game has heard from the compositor since the log was SIZE bytes long:
#   log_size                       prints that size now
#   heard_since SIZE PATTERN       a line of the log since then matches PATTERN
log_size() { stat -c %s "$log"; }
# Not through a pipe: grep -q ends at the first match, and tail, cut short with much of
# a busy game's log still to write, would fail the pipeline.
heard_since() { grep -q "$2" < <(tail -c +$(($1 + 1)) "$log"); }
# A key (its Linux key code: Esc is 1) pressed, the pointer entering a surface, a button
# pressed and released.
key_heard() { heard_since "$1" "wl_keyboard$oid\.key([0-9]*, [0-9]*, $2, 1)"; }
pointer_entered() { heard_since "$1" "wl_pointer$oid\.enter("; }
click_heard() { heard_since "$1" "wl_pointer$oid\.button([0-9]*, [0-9]*, [0-9]*, 0)"; }
# The box's frame on the screen: sets $bx $by $bw $bh, and its client area's left, top
# and width: $box_x $box_y $box_w.
box_frame() {
    local where
    screen && where=$(inspect frame "$scratch/screen.png" "$cx" "$cy" "$width" "$height" "$gx" "$gy") || return 1
    read -r bx by bw bh <<<"$where"
    box_x=$((bx + inset_left)) box_y=$((by + inset_top)) box_w=$((bw - inset_left - inset_right))
}
# Found at the same place and size twice running: a compositor may animate a new window.
box_settled() {
    local before="${bx:-} ${by:-} ${bw:-} ${bh:-}"
    box_frame && [ "$bx $by $bw $bh" = "$before" ]
}
# The box whole on the screen, as large as it was found before.
box_whole() { box_frame && [ "$bw x $bh" = "$1" ]; }
close_game() {
    screen && keep_screen "close-$2"
    if offers close; then click_game_button close; else close_window; fi
    ended_cleanly "$game" "$1"
}
# A new round through keys alone, without a click: the keyboard is the game's.
round_by_keys() {
    wait_for "the keyboard with the game" 30 keyboard_on_game || return 1
    xdotool key ctrl+a "${@}" Return
    wait_for "the round's balls" 30 balls_shown 4
}

# A script that plays the game its own way (wayland_stress.sh) sources this one for its
# display, its compositor and the functions above, and goes on from here.
[ -z "${wayland_driver_only:-}" ] || return 0

echo "== $compositor: the window, rounds through keys, the keypad"
start_game window
if [ "$game_toplevel" != none ]; then
    ok "a native window titled Мельдина ($game_toplevel)"
else
    fail "no toplevel titled Мельдина"
fi
if grep -q "$game_toplevel\.set_app_id(\"org.meldina.Meldina\")" "$log"; then
    ok "app id org.meldina.Meldina"
else
    fail "no app id org.meldina.Meldina"
fi
keep_screen window
ok "mapped with its client area at $((gx - cx)),$((gy - cy)) on the compositor's screen"
if [ -n "${shows_icon:-}" ]; then
    import -window root -crop "60x40+$gx+$((gy - 40))" +repage "$scratch/title.png"
    if inspect icon "$scratch/title.png" >/dev/null; then
        ok "the title bar shows the game's icon"
    else
        fail "no icon on the title bar"
    fi
fi
# The lead ball's speed in pixels a second, in a round of 20 balls (9 seconds): from its
# corner to the right, and on round the field clockwise as it turns at each wall. It is
# the slope of the distance come along that way over time, fitted to every screenshot
# from the one where the ball has gone 10 pixels to the one where it has gone DISTANCE
# more. Counted round the walls, a screenshot that comes late on a busy machine, after
# the ball has turned, still measures.
read -r field_w field_h < <(awk '$1 == "fraBalls" {print $4, $5}' "$layout")
# How far the lead ball's centre ($lead_now_x $lead_now_y) is along its way from the
# centre it started at ($home_x $home_y), counting laps from the last one: sets $along.
# Each point counts on the wall it is nearest to.
along_path() {
    local right=$((field_w - 1 - home_x)) bottom=$((field_h - 1 - home_y)) x=$lead_now_x y=$lead_now_y s
    local across=$((right - home_x)) down=$((bottom - home_y))
    local top_gap=$((y - home_y)) right_gap=$((right - x)) bottom_gap=$((bottom - y)) left_gap=$((x - home_x))
    if ((top_gap <= right_gap && top_gap <= bottom_gap && top_gap <= left_gap)); then
        s=$((x - home_x))
    elif ((right_gap <= bottom_gap && right_gap <= left_gap)); then
        s=$((across + y - home_y))
    elif ((bottom_gap <= left_gap)); then
        s=$((across + down + right - x))
    else
        s=$((2 * across + down + bottom - y))
    fi
    local lap=$((2 * (across + down)))
    # Back near the start of the way: a lap has gone by since the last screenshot.
    ((s + lap * laps < along - lap / 2)) && laps=$((laps + 1))
    along=$((s + lap * laps))
}
# A screenshot of the running lead ball: its time and distance go to $scratch/run.
gone_along() {  # DISTANCE: true once it has gone so far
    local t
    t=$(now) && lead_at && along_path && echo "$t $along" >>"$scratch/run" && ((along >= $1))
}
at_home() { balls_shown 4 && lead_at && ((lead_now_x < field_w / 8 && lead_now_y < field_h / 8)); }
# Every motion is watched from a standing lead ball: Esc, heard by the game, and then the
# ball at the same place in two pictures in a row. Sets $stand_x $stand_y.
lead_stood() {
    local x=$lead_now_x y=$lead_now_y
    lead_at && [ "$lead_now_x $lead_now_y" = "$x $y" ]
}
stand_lead() {
    local since
    since=$(log_size)
    xdotool key Escape
    wait_for "the game to hear Esc" 30 key_heard "$since" 1 || return 1
    lead_now_x=-1 lead_now_y=-1
    wait_for "the lead ball to stand" 30 lead_stood || return 1
    stand_x=$lead_now_x stand_y=$lead_now_y
}
press() {  # KEY TIMES
    local presses=()
    for _ in $(seq "$2"); do presses+=("$1"); done
    xdotool key --delay 20 "${presses[@]}"
}
run_speed() {  # DISTANCE [KEYPAD KEY, pressed 18 times first]
    local from
    : >"$scratch/run"
    xdotool key ctrl+a 2 0 Return
    round_wait "the round's balls, the lead ball in its corner" at_home && stand_lead || return 1
    home_x=$stand_x home_y=$stand_y laps=0 along=0
    [ -z "${2:-}" ] || press "$2" 18
    xdotool key Right
    round_wait "the lead ball to set off" gone_along 10 || return 1
    from=$along
    round_wait "the lead ball to go $1 pixels" gone_along $((from + $1)) || return 1
    awk -v from="$from" '$2 < from { next } !t0 { t0 = $1 } { n++; t = $1 - t0; st += t; sd += $2; stt += t * t; std += t * $2 }
         END { printf "%.0f", (n * std - st * sd) / (n * stt - st * st) }' "$scratch/run"
}
# Each round ends in a box, lost or (when the lead ball happens on every ball) won,
# answered with Enter; the keys typed next go wherever the compositor has put the
# keyboard by then.
end_box_open() { box_open 'Вы проиграли!' || box_open 'Вы выиграли!'; }
answer_round() {
    wait_for "the round's end" 30 end_box_open && xdotool key Return &&
        wait_for "Enter to close the box" 30 eval '! end_box_open' &&
        wait_for "the keyboard back with the game" 30 keyboard_on_game
}
# A round's checks race its clock: on a busy machine the round may end before they are
# done. FUNCTION ARGS... start a round and check in it, waiting through round_wait, and
# play_round plays them until they are done within one round, three rounds at most; the
# last round's box is left for the caller.
round_over() { heard_since "$round_from" 'set_title("Вы \(про\|вы\)играли!")'; }
or_round_over() { "$@" || round_over; }
round_wait() {  # WHAT COMMAND...: COMMAND succeeds before the round is over
    local what=$1
    shift
    wait_for "$what" 30 or_round_over "$@" || return 1
    ! round_over || { echo "the round ended while waiting for $what" >&2; return 1; }
}
play_round() {
    local round
    for round in 1 2 3; do
        round_from=$(log_size)
        "$@" && return 0
        round_over && ((round < 3)) || return 1
        echo "$compositor: another round, as round $round ended first" >&2
        # Its box, unless a key meant for the round (Esc) answered it.
        if end_box_open; then answer_round; else wait_for "the keyboard with the game" 30 keyboard_on_game; fi ||
            return 1
    done
}
# Lead speed 10, 20 after keypad + (18 presses), and 2 after keypad - (18 presses): each
# measured over about two seconds.
if start_speed=$(play_round run_speed 360); then
    ok "Enter started a round, the right arrow steers"
else
    fail "no round, or the lead ball did not move"
fi
if answer_round; then
    ok "Enter closed the box that ended the round, and the keyboard came back to the game"
else
    fail "the round's box: not closed by Enter, or the keyboard did not come back"
fi
# Each arrow heads the lead ball its way, and Esc stops it: down, right, up and left in
# a round of 60 balls (17 seconds), each from the ball standing where Esc left it and
# counted from there (Esc stops it running after Down, Right and Up), at a crawl (keypad
# - seven times, about 50 px/s). Down and Right take it 80 and 100 pixels out of its corner first, so
# that Up and Left, watched for 20 pixels, start with room to spare. On a busy machine
# the ball runs on while a picture is taken, and may meet a wall and turn, but only
# after it has gone as far as the check asks, and along that wall the way it went is
# kept.
went() {  # DX DY PIXELS: so far or further that way from $from_x $from_y
    lead_at && (($1 == 0 || (lead_now_x - from_x) * $1 >= $3)) && (($2 == 0 || (lead_now_y - from_y) * $2 >= $3))
}
arrows_steer() {
    local step key dx dy far
    xdotool key ctrl+a 6 0 Return
    round_wait "the round's balls" balls_shown 4 || return 1
    press KP_Subtract 7
    for step in "Down 0 1 80" "Right 1 0 100" "Up 0 -1 20" "Left -1 0 20"; do
        read -r key dx dy far <<<"$step"
        stand_lead || return 1
        from_x=$stand_x from_y=$stand_y
        xdotool key "$key"
        round_wait "the lead ball to head $key from $from_x,$from_y" went "$dx" "$dy" "$far" || return 1
    done
}
if play_round arrows_steer; then
    ok "each arrow heads the lead ball its way, down, right, up and left, and Esc stops it"
else
    fail "an arrow did not steer the lead ball, or Esc did not stop it"
fi
answer_round || fail "the arrows' round did not end in a box that Enter answers"
plus_speed=$(play_round run_speed 700 KP_Add) || fail "no second round"
answer_round || fail "the second round's box"
minus_speed=$(play_round run_speed 70 KP_Subtract) || fail "no third round"
if [ -n "$start_speed" ] && [ -n "$plus_speed" ] && [ -n "$minus_speed" ]; then
    if ((plus_speed * 2 > start_speed * 3)); then
        ok "keypad + sped the lead ball up: $start_speed to $plus_speed px/s"
    else
        fail "keypad + did not speed the lead ball up: $start_speed to $plus_speed px/s"
    fi
    if ((minus_speed * 2 < start_speed)); then
        ok "keypad - slowed the lead ball: $start_speed to $minus_speed px/s"
    else
        fail "keypad - did not slow the lead ball: $start_speed to $minus_speed px/s"
    fi
fi

echo "== $compositor: the loss box"
wait_for "the loss box" 30 box_open 'Вы проиграли!' || fail "no loss box"
box=$(toplevel_titled 'Вы проиграли!') || box=none
if grep -q "$box\.set_parent($game_toplevel)" "$log"; then
    ok "the loss box is a transient child of the game window"
else
    fail "the loss box is not a child of the game window"
fi
bx=
if wait_for "the loss box settled on the screen" 30 box_settled; then
    if ((bx >= gx && bx + bw <= gx + client_w && by >= gy && by + bh <= gy + client_h)); then
        where="over the game"
    elif ((bx < gx + client_w && bx + bw > gx && by < gy + client_h && by + bh > gy)); then
        where="partly over the game"
    else
        where="beside the game"
    fi
    keep_screen loss-box
    ok "the loss box landed at $((bx - cx)),$((by - cy)), ${bw}x$bh, $where (the game is at $((gx - cx)),$((gy - cy)))"
    import -window root -crop "${box_w}x$((bh - inset_top - inset_bottom))+$box_x+$box_y" +repage "$scratch/box.png"
    if inspect bang "$scratch/box.png" >/dev/null; then
        ok "the box reads to its closing \"!\""
    else
        fail "the box's text is cut"
    fi
    if offers minimise && [ "${box_minimises:-yes}" = yes ]; then
        click_title_button minimise "$box_x" "$box_y" "$box_w"
        if wait_for "the minimised box to close" 30 box_closed 'Вы проиграли!'; then
            ok "minimising the box closed it as OK would"
        else
            fail "the minimised box is still open"
        fi
    else
        if offers minimise; then
            whole="$bw x $bh"
            since=$(log_size)
            click_title_button minimise "$box_x" "$box_y" "$box_w"
            # Off the button at once: its tooltip, shown late on a busy machine, covered
            # the box's edge, and one screenshot of it read as the box gone.
            pointer_to $((box_x + 10)) $((box_y + 10))
            # The compositor draws this button: once the pointer that left it is heard
            # entering a window, the compositor has had the click, and a minimise that
            # took shows within the next two seconds. Gone means gone in two pictures in
            # a row.
            box_shown() { box_whole "$whole" || box_whole "$whole"; }
            # KWin minimises the box, and says no more of it to the game than that its
            # window is active: the game then shows the box anew, as a new toplevel. A
            # frame of the box that KWin withheld once it had minimised it keeps the box
            # off the screen for up to two seconds first (the game hides a box only once
            # its last frame has come back, or has been withheld that long).
            shown_anew() { box_open 'Вы проиграли!' && heard_since "$since" "set_title(\"Вы проиграли!\")"; }
            if ! wait_for "the compositor to have had the click" 30 pointer_entered "$since"; then
                fail "the click on the box's minimise button did not reach the compositor"
            elif stays "the box on the screen" 2 box_shown; then
                ok "the box's minimise button left it on the screen"
            elif wait_for "the box shown anew" 30 shown_anew && wait_for "the box back" 30 box_shown &&
                stays "the box back on the screen" 2 box_shown; then
                ok "the box's minimise button minimised it, and the game showed it anew, whole, to stay"
            else
                fail "the box's minimise button hid it"
            fi
        fi
        xdotool key Return
        if wait_for "Enter to close the box" 30 box_closed 'Вы проиграли!'; then
            ok "Enter closed the box"
        else
            fail "Enter did not close the box"
        fi
    fi
else
    fail "the loss box is not on the screen"
fi
if offers minimise && [ "${box_minimises:-yes}" = yes ] && [ "$keyboard_after_minimised_box" = click ]; then
    click_game 200 200
    how="after a click ($compositor gives the keyboard to no window once it minimises one)"
else
    how="without a click"
fi
if kill -0 "$game" 2>/dev/null && round_by_keys 5; then
    ok "the keys reach the game after the box, $how"
else
    fail "the keys do not reach the game after the box, $how"
fi

echo "== $compositor: the game clicked while a box waits"
answer_round || fail "no box at the round's end"
xdotool key ctrl+a 4 Return
if wait_for "the warning box" 30 box_open 'Внимание!'; then
    ok "a count of 4 brought the \"Внимание!\" box"
    bx=
    wait_for "the warning box settled on the screen" 30 box_settled || fail "the warning box did not settle on the screen"
    whole="$bw x $bh"
    keep_screen warning-box
    since=$(log_size)
    click_game 200 200
    # What the screen shows once the game has had the click, and not before.
    wait_for "the click to reach the game" 30 click_heard "$since" || fail "the click on the game did not reach it"
    xdotool key 7 7
    if wait_for "the whole box on the screen after the click" 30 box_whole "$whole"; then
        ok "clicking the game left its box whole on the screen, above the game"
    else
        fail "clicking the game hid its box, or part of it"
    fi
    keep_screen warning-box-clicked
    keyboard_on_game && where="the keyboard stayed with the game" || where="the keyboard went back to the box"
    xdotool key Return
    if wait_for "Enter to close the warning box" 30 box_closed 'Внимание!'; then
        ok "after a click on the game ($where), Enter answered the box"
    else
        fail "after a click on the game ($where), Enter did not answer the box"
    fi
else
    fail "no warning box for a count of 4"
fi
if round_by_keys 5; then ok "the keys reach the game after the warning"; else fail "no round after the warning"; fi
wait_for "the round's end" 30 end_box_open || fail "the round after the warning did not end in a box"
close_game "with a box open" box

echo "== $compositor: the game window's title-bar buttons"
start_game buttons
# Within a pixel or two: the client area is found by the lead ball's centre.
near() { (($1 - $2 <= 2 && $2 - $1 <= 2)); }
read -r max_x max_y <<<"${maximised_at:-0 0}"
maximised() { located && near "$gx" $((cx + max_x)) && near "$gy" $((cy + max_y)); }
# The field's background runs on past its right wall no more: the window shades what
# lies beyond in the grey halfway between its black text and its white background.
pixel() { convert "$scratch/screen.png" -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' -crop "1x1+$1+$2" info:; }
edge_shown() { screen && [ "$(pixel $((gx + client_w + 20)) $((gy + 150)))" = 127,127,127 ]; }
if offers maximise || declare -F fullscreen >/dev/null; then
    if offers maximise; then
        how=maximise
        click_game_button maximise
    else
        how="full screen"
        fullscreen
    fi
    if wait_for "the $how window" 30 maximised; then
        ok "$how: the window fills the screen, the game at its top left"
        keep_screen maximised
        if wait_for "the shade beyond the field's walls" 30 edge_shown; then
            ok "$how: what lies beyond the field's walls is shaded"
        else
            fail "$how: the field runs on past its walls"
        fi
    else
        fail "$how did not take"
    fi
    if kill -0 "$game" 2>/dev/null; then ok "alive when $how"; else fail "the game died when $how"; fi
    if offers maximise; then
        click_title_button maximise "$gx" "$gy" $((width - inset_left - inset_right))
    else
        fullscreen
    fi
    restored() { grep -q "set_window_geometry(0, 0, $window_geometry)" <(tac "$log" | grep -m 1 set_window_geometry); }
    wait_for "the restored window" 30 eval 'located && ! maximised' && wait_for "the window to settle" 30 settled &&
        if wait_for "the window geometry of the restored window" 30 restored; then
            ok "restore: back at 398x356 ($window_geometry with its frame)"
        else
            fail "restore did not take"
        fi
    if kill -0 "$game" 2>/dev/null && round_by_keys 5; then
        ok "playable after $how and restore"
    else
        fail "not playable after $how and restore"
    fi
    answer_round || fail "the round after the restore did not end in a box that Enter answers"
else
    ok "no maximise offered for the fixed-size window"
fi
if offers minimise; then
    click_game_button minimise
    if wait_for "the minimised window to leave the screen" 30 not_located; then
        ok "minimise: the window left the screen"
    else
        fail "minimise did not take"
    fi
    xdotool key "$window_switcher"
    if wait_for "the window back from the window switcher" 30 located && wait_for "the window to settle" 30 settled; then
        ok "the window switcher ($window_switcher) brought it back"
    else
        fail "the window did not come back"
    fi
    if kill -0 "$game" 2>/dev/null && click_game 200 200 && round_by_keys 2 0; then
        ok "playable after minimise"
    else
        fail "not playable after minimise"
    fi
else
    round_by_keys 2 0 || fail "no round to close"
fi
close_game "mid-round" round

start_game idle
close_game "idle" idle

if grep -il 'protocol error\|fatal error' "$scratch"/game-*.log; then
    fail "a protocol error: $(grep -ih 'error' "$scratch"/game-*.log | head -n 3)"
else
    ok "no protocol error"
fi
hidden_after_last_frame "$scratch"/game-*.log
if [ "$failures" -ne 0 ]; then
    # What a reader of the run's log has to go on, beside the files kept in the build.
    for kept in "$scratch"/game-*.log; do
        echo "-- the last of ${kept##*/}, kept whole as $shots-${kept##*/}:"
        tail -n 12 "$kept"
    done
    echo "wayland: $compositor: $failures checks failed; screenshots in $shots-*.png"
    exit 1
fi
echo "wayland: $compositor: all checks passed"
