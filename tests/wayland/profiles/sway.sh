# sway, a tiling compositor, on wlroots' X11 backend. It draws a title bar without
# buttons, floats the fixed-size window, has no minimise and no window switcher, and
# offers full screen from its own commands. It refuses to run as root: it and the game
# run as nobody, without an account added.
# shellcheck disable=SC2034  # its settings are read by wayland_check.sh, which sources it
frame_insets="0 0 0 0"
title_buttons=""
maximised_at="0 0"
window_geometry="398, 356"
wayland_user=nobody
bare_display=yes

# shellcheck disable=SC2154  # as_wayland_user is start_compositor's (scripts/test_display.sh)
start_compositor_process() {  # SOCKET WIDTH HEIGHT LOG
    # Without Xwayland, which would fight over an X socket; the output at the size asked.
    printf 'xwayland disable\noutput * mode %sx%s\n' "$2" "$3" >"$XDG_RUNTIME_DIR/sway.config"
    "${as_wayland_user[@]}" env HOME="$XDG_RUNTIME_DIR" WLR_BACKENDS=x11 WLR_LIBINPUT_NO_DEVICES=1 \
        sway --config "$XDG_RUNTIME_DIR/sway.config" >"$4" 2>&1 &
}
# sway's commands, at the game's window.
sway_command() { "${as_wayland_user[@]}" env SWAYSOCK="$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock)" swaymsg "[app_id=org.meldina.Meldina] $1"; }
fullscreen() { sway_command "fullscreen toggle" >/dev/null; }
close_window() { sway_command kill >/dev/null; }
