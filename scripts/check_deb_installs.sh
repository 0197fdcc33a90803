#!/usr/bin/env bash
# Installs a .deb with apt, as a player would, in a fresh minimal root of each
# supported Debian release it is meant for, and starts the installed game there on a
# private X display of this machine: its window must show, and closing it must end the
# game with status 0. The package, made on Debian 12, is meant for 12 and 13 (where
# libqt6core6t64 provides the libqt6core6 it depends on).
#   scripts/check_deb_installs.sh DEB
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/test_display.sh
source scripts/debian_root.sh
deb=$(realpath "$1")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok:   $*"; }
trap 'exit 130' INT TERM
scratch=$(mktemp -d)
# Removed only once nothing is mounted under it any more (the roots are left first).
at_exit "grep -q ' $scratch/' /proc/self/mounts || as_root rm -rf '$scratch'"
at_exit leave_roots
start_display 800x600x24

# The .deb is made on Debian 12 (see scripts/packages.sh): Debian 12 and 13.
releases=(bookworm trixie)
for release in "${releases[@]}"; do
    pristine=$roots_cache/fresh-$release
    make_root "$release" "$pristine"
    root=$scratch/$release
    as_root cp -a "$pristine" "$root"
    enter_root "$root"
    # The game draws on this machine's X display, through its socket.
    mount_in_root "$root" tmp/.X11-unix --bind /tmp/.X11-unix
    as_root cp "$deb" "$root/tmp/"
    log=$scratch/$release-apt.log
    if in_root "$root" sh -c "apt-get update -qq && apt-get install -y -qq /tmp/${deb##*/}" >"$log" 2>&1 </dev/null; then
        ok "Debian $release: apt installed ${deb##*/} into a fresh root"
    else
        fail "Debian $release: apt could not install ${deb##*/}:"
        tail -n 15 "$log"
        leave_roots
        continue
    fi
    in_root "$root" env DISPLAY="$DISPLAY" /usr/games/meldina >"$scratch/$release-game.log" 2>&1 &
    game=$!
    if window=$(wait_window 'Мельдина' 60); then
        ok "Debian $release: the installed game shows its window"
        wmctrl -i -c "$window"
        ended_cleanly "$game" "on Debian $release"
    else
        fail "Debian $release: the installed game shows no window"
        cat "$scratch/$release-game.log"
    fi
    leave_roots
done
[ "$failures" -eq 0 ] && echo "deb: installs and starts on Debian ${releases[*]}" || { echo "deb: $failures checks failed"; exit 1; }
