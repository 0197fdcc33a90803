# KDE Plasma's KWin on its X11 backend, with the Breeze decoration (without it KWin
# still tells Qt it draws the title bar, and the game has none). KWin draws the title
# bars, with the window's icon and no maximise button on a window of fixed size.
# Breeze's title bar: 36 pixels above the client area, no border at its sides; its
# buttons from the client area's top-right corner.
# shellcheck disable=SC2034  # its settings are read by wayland_check.sh, which sources it
frame_insets="0 0 0 0"
title_buttons="close:-18:-18 minimise:-49:-18"
window_geometry="398, 356"
# Minimising a box does not close it: KWin minimises it and activates its window, which
# shows the box anew (Qt hears of no minimise from KWin).
box_minimises=no
window_switcher=alt+Tab
keyboard_after_minimised_box=given
# Its own X display: a window manager there would take Alt+Tab from KWin.
bare_display=yes
shows_icon=yes

start_compositor_process() {  # SOCKET WIDTH HEIGHT LOG
    # The installed program carries a file capability that a sandbox may refuse to run;
    # a copy has none. It must keep its name, by which it finds its own Qt platform.
    mkdir -p "$XDG_RUNTIME_DIR/kwin" "$XDG_RUNTIME_DIR/home"
    cp /usr/bin/kwin_wayland "$XDG_RUNTIME_DIR/kwin/kwin_wayland"
    HOME=$XDG_RUNTIME_DIR/home dbus-run-session -- "$XDG_RUNTIME_DIR/kwin/kwin_wayland" \
        --x11-display "$DISPLAY" --socket "$1" --width "$2" --height "$3" >"$4" 2>&1 &
}
