# A private X server with a window manager for the checks that play the real program,
# and waits that poll for a condition until a deadline and then fail saying what they
# waited for. Sourced by the smoke test, the screenshot script and the Wine check.
#   start_display [SIZE]     Xvfb on a free display, openbox in it; exports DISPLAY
#   at_exit COMMAND          runs COMMAND when the script ends (last added, first run)
#   wait_for WHAT SECONDS COMMAND...   polls COMMAND until it succeeds
#   wait_window TITLE [SECONDS]        prints the first visible window with that title
#   wait_no_window TITLE [SECONDS]     waits until no visible window has that title
#   wait_exit PID [SECONDS]            waits until the process has ended
#   ended_cleanly PID WHEN             after a program was closed: it ends with status 0
#                                      (reported through the caller's ok and fail)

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

ended_cleanly() {
    local status=0
    if ! wait_exit "$1" 30; then
        fail "the program did not end when closed $2"
        kill "$1" 2>/dev/null || true
        return
    fi
    wait "$1" || status=$?
    [ "$status" -eq 0 ] && ok "closed $2: exit status 0" || fail "closed $2: exit status $status"
}

start_display() {
    local size=${1:-1024x768x24} number
    number=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$number" >/dev/null 2>&1 &
    at_exit "kill $!; rm -f '$number'"
    wait_for "the X server to start" 30 test -s "$number" || return 1
    export DISPLAY=":$(head -n 1 "$number")"
    unset WAYLAND_DISPLAY
    openbox >/dev/null 2>&1 &
    at_exit "kill $!"
    wait_for "the window manager to start" 30 wmctrl -m
}

# A Wayland compositor nested in the X display as one X window, for the game to run in
# as a native Wayland client: weston (its X11 backend) or mutter (GNOME's, nested without
# Xwayland). Exports WAYLAND_DISPLAY and XDG_RUNTIME_DIR, and sets $compositor_window
# (its X window) and $compositor_pid.
#   start_compositor weston|mutter WIDTH HEIGHT
start_compositor() {
    local name=$1 width=$2 height=$3 socket=meldina-wayland-$$ log
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
    at_exit "rm -rf '$XDG_RUNTIME_DIR'"
    log=$XDG_RUNTIME_DIR/compositor.log
    case "$name" in
    weston)
        # A plain background without a panel, so that only windows stand out on screenshots.
        printf '[core]\nidle-time=0\n[shell]\nbackground-color=0xff204060\npanel-position=none\n[input-method]\npath=\n' \
            >"$XDG_RUNTIME_DIR/weston.ini"
        weston --backend=x11-backend.so --config="$XDG_RUNTIME_DIR/weston.ini" --socket="$socket" \
            --width="$width" --height="$height" >"$log" 2>&1 &
        ;;
    mutter)
        MUTTER_DEBUG_DUMMY_MODE_SPECS="${width}x${height}" dbus-run-session -- \
            mutter --wayland --nested --no-x11 --wayland-display="$socket" >"$log" 2>&1 &
        ;;
    *) echo "no such compositor: $name" >&2; return 1 ;;
    esac
    compositor_pid=$!
    at_exit "kill $compositor_pid"
    wait_for "$name to open its socket" 60 test -S "$XDG_RUNTIME_DIR/$socket" || { cat "$log" >&2; return 1; }
    # mutter runs under its own D-Bus session, which does not take it down when it ends.
    at_exit "pkill -f -- '--wayland-display=$socket'"
    export WAYLAND_DISPLAY=$socket
    compositor_window=$(wait_for "$name's window" 30 compositor_x_window "${width}x$height" &&
                        compositor_x_window "${width}x$height") || return 1
}
# The compositor's output: the named X window of its size (weston's and mutter's name
# it differently, and only weston's has a class).
compositor_x_window() { xwininfo -root -tree | awk -v size="$1" '!found && / "[^"]*": / && index($0, size "+") {print $1; found = 1}' | grep .; }
