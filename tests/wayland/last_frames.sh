# Qt's Wayland platform before 6.8.2 crashed now and then when a window was hidden while a
# frame was on its way from the compositor (the game's boxes did so under mutter on a busy
# machine): with that Qt the game hides a box only once its last frame has come back.
# Sourced by wayland_check.sh, after it has set $program and ok and fail.
#   hidden_after_last_frame LOG...   in the game's protocol logs, no surface taken down
#                                    with a frame callback still to come (with that Qt)

# The Qt that the game runs with, from its Core library's file name: 6.4.2.
# shellcheck disable=SC2154  # $program is wayland_check.sh's
qt_version=$(readlink -f "$(ldd "$program" | awk '$1 ~ /^libQt6Core\.so/ {print $3}')" | sed 's/.*\.so\.//')
frames_must_settle() { [ "$(printf '%s\n' "$qt_version" 6.8.2 | sort -V | head -n 1)" != 6.8.2 ]; }
# The surfaces in the protocol log LOG that the game took down with a frame they asked for
# still to come: the time, the surface and the frame's callback, a line each.
frames_cut_off() {
    awk '
        /-> wl_surface[@#][0-9]+\.frame\(new id wl_callback[@#][0-9]+\)/ {
            surface = $0; sub(/.*-> /, "", surface); sub(/\.frame.*/, "", surface)
            callback = $0; sub(/.*new id /, "", callback); sub(/\).*/, "", callback)
            asked[surface] = callback; asker[callback] = surface
        }
        /^\[[ 0-9.]+\] wl_callback[@#][0-9]+\.done\(/ {
            callback = $0; sub(/^\[[ 0-9.]+\] /, "", callback); sub(/\.done.*/, "", callback)
            if (callback in asker) { delete asked[asker[callback]]; delete asker[callback] }
        }
        /-> wl_surface[@#][0-9]+\.destroy\(\)/ {
            surface = $0; sub(/.*-> /, "", surface); sub(/\.destroy.*/, "", surface)
            if (surface in asked) {
                time = $0; sub(/\].*/, "]", time); gsub(/ /, "", time)
                print time, surface, asked[surface]
                delete asker[asked[surface]]; delete asked[surface]
            }
        }' "$1"
}
hidden_after_last_frame() {
    local log cut
    frames_must_settle || return 0
    cut=$(for log in "$@"; do frames_cut_off "$log" | sed "s|^|${log##*/} |"; done)
    if [ -z "$cut" ]; then
        ok "Qt $qt_version: every window hidden once its last frame had come"
    else
        fail "Qt $qt_version: a window hidden with a frame on its way, $(wc -l <<<"$cut") times:" \
            "$(head -n 3 <<<"$cut" | tr '\n' ';')"
    fi
}
