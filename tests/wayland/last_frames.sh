# Qt's Wayland platform before 6.8.2 crashed now and then when a window was hidden while a
# frame was on its way from the compositor (the game's boxes did so under mutter on a busy
# machine): with that Qt the game hides a box only once its last frame has come back.
# Sourced by wayland_check.sh, after it has set $program and ok and fail.
#   hidden_after_last_frame LOG...   in the game's protocol logs, no surface taken down
#                                    with a frame callback still to come (with that Qt),
#                                    but one that the compositor withheld all the while
#                                    the game waits for it

# The Qt that the game runs with, from its Core library's file name: 6.4.2.
# shellcheck disable=SC2154  # $program is wayland_check.sh's
qt_version=$(readlink -f "$(ldd "$program" | awk '$1 ~ /^libQt6Core\.so/ {print $3}')" | sed 's/.*\.so\.//')
frames_must_settle() { [ "$(printf '%s\n' "$qt_version" 6.8.2 | sort -V | head -n 1)" != 6.8.2 ]; }
# A compositor withholds the frames of a window that it does not show (KWin those of a
# box that it minimised): the game then hides the box after 2 s, on a timer that may
# fire up to 5 % early. A frame withheld that long was not on its way.
withheld_ms=1900
# The surfaces in the protocol log LOG that the game took down with a frame they asked for
# still to come: the time, the surface and the frame's callback, a line each; with
# withheld, those whose frame had been withheld (see withheld_ms) instead.
#   frames_cut_off LOG [withheld]
frames_cut_off() {
    awk -v withheld_ms="$withheld_ms" -v want="${2:-cut}" '
        # The time of a line, in ms; the log prints the microseconds of a 32-bit clock.
        function ms(line) { sub(/^\[ */, "", line); sub(/\].*/, "", line); return line + 0 }
        /-> wl_surface[@#][0-9]+\.frame\(new id wl_callback[@#][0-9]+\)/ {
            surface = $0; sub(/.*-> /, "", surface); sub(/\.frame.*/, "", surface)
            callback = $0; sub(/.*new id /, "", callback); sub(/\).*/, "", callback)
            asked[surface] = callback; asker[callback] = surface; asked_at[surface] = ms($0)
        }
        /^\[[ 0-9.]+\] wl_callback[@#][0-9]+\.done\(/ {
            callback = $0; sub(/^\[[ 0-9.]+\] /, "", callback); sub(/\.done.*/, "", callback)
            if (callback in asker) { delete asked[asker[callback]]; delete asker[callback] }
        }
        /-> wl_surface[@#][0-9]+\.destroy\(\)/ {
            surface = $0; sub(/.*-> /, "", surface); sub(/\.destroy.*/, "", surface)
            if (surface in asked) {
                time = $0; sub(/\].*/, "]", time); gsub(/ /, "", time)
                waited = ms($0) - asked_at[surface]
                if (waited < 0) waited += 4294967.296
                if ((waited >= withheld_ms) == (want == "withheld")) print time, surface, asked[surface]
                delete asker[asked[surface]]; delete asked[surface]
            }
        }' "$1"
}
hidden_after_last_frame() {
    local log cut withheld
    frames_must_settle || return 0
    cut=$(for log in "$@"; do frames_cut_off "$log" | sed "s|^|${log##*/} |"; done)
    withheld=$(for log in "$@"; do frames_cut_off "$log" withheld; done | grep -c . || true)
    if [ -z "$cut" ]; then
        ok "Qt $qt_version: every window hidden once its last frame had come" \
            "(or, $withheld times, after the game's wait for a frame the compositor withheld)"
    else
        fail "Qt $qt_version: a window hidden with a frame on its way, $(wc -l <<<"$cut") times:" \
            "$(head -n 3 <<<"$cut" | tr '\n' ';')"
    fi
}
