# A private X server with a window manager for the checks that play the real program,
# and waits that poll for a condition until a deadline and then fail saying what they
# waited for. Sourced by the smoke test, the screenshot script, the Wine check and the
# measures.
#   start_display [SIZE] [bare]   Xvfb on a free display, openbox in it unless bare;
#                                 exports DISPLAY, and sets $display_pids (theirs)
#   at_exit COMMAND          runs COMMAND when the script ends (last added, first run)
#   wait_for WHAT SECONDS COMMAND...   polls COMMAND until it succeeds: for what must
#                                      happen, SECONDS a safety net of 30 or more
#   stays WHAT SECONDS COMMAND...      polls COMMAND for SECONDS, true while it keeps
#                                      succeeding: for what must not happen
#   wait_window TITLE [SECONDS]        prints the first visible window with that title
#   wait_no_window TITLE [SECONDS]     waits until no visible window has that title
#   wait_exit PID [SECONDS]            waits until the process has ended
#   focus_window WINDOW                gives the window the keyboard
#   pointer_to X Y                     moves the pointer there and waits until it is
#   ended_cleanly PID WHEN             after a program was closed: it ends with status 0
#                                      (reported through the caller's ok and fail)
#   field_of WINDOW LAYOUT             prints what a screenshot of the game's X window
#                                      shows on its field, "balls=N lead=X,Y silver=N"
#                                      (LAYOUT: the build's window_layout.txt)
#   lead_of WINDOW LAYOUT              the lead ball shows there: sets $lead_x $lead_y
#   lead_stood WINDOW LAYOUT           the lead ball shows where it was found last

# The window titles are Russian: the X tools match them only in a UTF-8 locale.
export LC_ALL=C.UTF-8

exit_actions=()
run_exit_actions() {
    local i
    for ((i = ${#exit_actions[@]} - 1; i >= 0; i--)); do
        eval "${exit_actions[i]}" >/dev/null 2>&1 || true
    done
}
at_exit() {
    exit_actions+=("$*")
    trap run_exit_actions EXIT
}

wait_for() {
    local what=$1 seconds=$2
    shift 2
    local deadline=$(($(date +%s%N) + seconds * 1000000000))
    until "$@" >/dev/null 2>&1; do
        if (($(date +%s%N) >= deadline)); then
            echo "timed out after $seconds s waiting for $what" >&2
            return 1
        fi
        sleep 0.05
    done
}
stays() {
    local what=$1 seconds=$2 looked
    shift 2
    local until=$(($(date +%s%N) + seconds * 1000000000))
    # Until a look that starts once the time is up: on a busy machine the looks come
    # later and fewer, and the watch is never cut short.
    while :; do
        looked=$(date +%s%N)
        "$@" >/dev/null 2>&1 || { echo "$what ended within $seconds s" >&2; return 1; }
        ((looked < until)) || return 0
        sleep 0.05
    done
}

visible_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | sed -n 1p | grep .; }
wait_window() {
    wait_for "a window titled \"$1\"" "${2:-30}" visible_window "$1" && visible_window "$1"
}
wait_no_window() {
    wait_for "the window \"$1\" to close" "${2:-30}" eval "! visible_window '$1'"
}
wait_exit() {
    wait_for "process $1 to end" "${2:-30}" eval "! kill -0 $1"
}
# Through the window manager where it can (which raises the window too), else directly.
focus_window() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"; }
# xdotool's --sync waits for the pointer to move: 15 s in vain where it is already.
pointer_to() {
    [ "$(xdotool getmouselocation | cut -d' ' -f1-2)" = "x:$1 y:$2" ] || xdotool mousemove --sync "$1" "$2"
}

ended_cleanly() {
    local status=0
    if ! wait_exit "$1" 30; then
        fail "the program did not end when closed $2"
        kill "$1" 2>/dev/null || true
        return
    fi
    wait "$1" || status=$?
    if [ "$status" -eq 0 ]; then ok "closed $2: exit status 0"; else fail "closed $2: exit status $status"; fi
}

field_of() {
    local shot
    shot=$(mktemp --suffix=.png)
    import -window "$1" "$shot" && /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/inspect_screen.py" "$2" field "$shot"
    local status=$?
    rm -f "$shot"
    return "$status"
}
lead_of() {
    [[ "$(field_of "$@")" =~ lead=([-0-9]+),([-0-9]+) ]] && lead_x=${BASH_REMATCH[1]} lead_y=${BASH_REMATCH[2]} &&
        ((lead_x >= 0))
}
# Two screenshots in a row that agree: a lead ball that a key stopped, once the window
# shows it stopped.
lead_stood() {
    local x=${lead_x:-} y=${lead_y:-}
    lead_of "$@" && [ "$lead_x $lead_y" = "$x $y" ]
}

start_display() {
    local size=${1:-1024x768x24} bare=${2:-} number wm_log
    number=$(mktemp)
    # Without -noreset the server starts over whenever its last client leaves: a
    # wmctrl that asks before openbox is in makes openbox's own connection fail
    # ("Failed to open the display"), and no window manager ever comes.
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$number" >/dev/null 2>&1 &
    display_pids=$!
    at_exit "kill $!; rm -f '$number'"
    wait_for "the X server to start" 30 test -s "$number" || return 1
    DISPLAY=":$(head -n 1 "$number")"
    export DISPLAY
    unset WAYLAND_DISPLAY
    [ -z "$bare" ] || return 0
    wm_log=$(mktemp)
    openbox >"$wm_log" 2>&1 &
    display_pids+=" $!"
    at_exit "kill $!; rm -f '$wm_log'"
    wait_for "the window manager to start" 60 wmctrl -m || { cat "$wm_log" >&2; return 1; }
}

# A Wayland compositor nested in the X display as one X window, for the game to run in
# as a native Wayland client. The compositor's profile (tests/wayland/profiles/NAME.sh)
# says how to start it, as its start_compositor_process SOCKET WIDTH HEIGHT LOG, which
# runs in the background. Exports WAYLAND_DISPLAY and XDG_RUNTIME_DIR (owned by
# $wayland_user, whom the compositor and the game run as), and sets $compositor_window
# (its X window) and $compositor_pid.
#   start_compositor NAME WIDTH HEIGHT
# shellcheck disable=SC2034  # as_wayland_user and compositor_window are the caller's
start_compositor() {
    local name=$1 width=$2 height=$3 socket=meldina-wayland-$$ log
    # "${as_wayland_user[@]}" COMMAND... runs a command as that user: a prefix rather
    # than a function, so that $! of a command started in the background is its own.
    as_wayland_user=()
    if [ "${wayland_user:-root}" != root ]; then
        as_wayland_user=(setpriv --reuid "$wayland_user" --regid "$(id -g "$wayland_user")" --clear-groups)
    fi
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    chown "${wayland_user:-root}:" "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
    at_exit "rm -rf '$XDG_RUNTIME_DIR'"
    log=$XDG_RUNTIME_DIR/compositor.log
    start_compositor_process "$socket" "$width" "$height" "$log"
    compositor_pid=$!
    # A compositor under a D-Bus session of its own ends with that session's bus, which
    # the session leaves behind when it ends.
    at_exit "pkill -P $compositor_pid; pkill -f -- '$socket'; wait_exit $compositor_pid || kill $compositor_pid"
    # Some compositors name their socket themselves: the first one that appears.
    wait_for "$name to open its socket" 60 wayland_socket "$socket" || { cat "$log" >&2; return 1; }
    WAYLAND_DISPLAY=$(wayland_socket "$socket")
    export WAYLAND_DISPLAY
    compositor_window=$(wait_for "$name's window" 30 compositor_x_window "${width}x$height" &&
                        compositor_x_window "${width}x$height") || return 1
    # X puts the pointer in the middle of the screen, where the window may have mapped
    # around it unseen: weston's pointer then stays in its top-left corner, deaf to the
    # X pointer's moves, until the X pointer enters its window, and clicks land
    # elsewhere. Off to the screen's far corner, the pointer enters with the first click.
    local screen_w screen_h
    read -r screen_w screen_h < <(xdotool getdisplaygeometry)
    pointer_to $((screen_w - 1)) $((screen_h - 1))
}
wayland_socket() {
    if [ -S "$XDG_RUNTIME_DIR/$1" ]; then
        echo "$1"
    else
        find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-[0-9]*' -printf '%f\n' | grep -m 1 .
    fi
}
# The compositor's output: the X window of its size (named or not).
compositor_x_window() { xwininfo -root -tree | awk -v size="$1" '!found && / (\(has no name\)|"[^"]*"): / && index($0, size "+") {print $1; found = 1}' | grep .; }
