# GNOME's mutter, nested, without Xwayland. GNOME draws no title bars: Qt does.
# shellcheck disable=SC2034  # its settings are read by wayland_check.sh, which sources it
# shellcheck source=qt_title_bar.sh
source "$(dirname "${BASH_SOURCE[0]}")/qt_title_bar.sh"
window_switcher=super+Tab
keyboard_after_minimised_box=given

start_compositor_process() {  # SOCKET WIDTH HEIGHT LOG
    MUTTER_DEBUG_DUMMY_MODE_SPECS="${2}x$3" dbus-run-session -- \
        mutter --wayland --nested --no-x11 --wayland-display="$1" >"$4" 2>&1 &
}
