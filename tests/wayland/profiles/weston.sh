# weston, the reference compositor, on its X11 backend. Qt draws the title bars.
# shellcheck disable=SC2034  # its settings are read by wayland_check.sh, which sources it
# shellcheck source=qt_title_bar.sh
source "$(dirname "${BASH_SOURCE[0]}")/qt_title_bar.sh"
window_switcher=super+Tab
# Having minimised a box, weston gives the keyboard to no window: a click brings it back.
keyboard_after_minimised_box=click

start_compositor_process() {  # SOCKET WIDTH HEIGHT LOG
    # A plain background without a panel, so that only windows stand out on screenshots.
    printf '[core]\nidle-time=0\n[shell]\nbackground-color=0xff204060\npanel-position=none\n[input-method]\npath=\n' \
        >"$XDG_RUNTIME_DIR/weston.ini"
    weston --backend=x11-backend.so --config="$XDG_RUNTIME_DIR/weston.ini" --socket="$1" \
        --width="$2" --height="$3" >"$4" 2>&1 &
}
