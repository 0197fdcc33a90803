#!/usr/bin/env bash
# Installs a .deb in a fresh minimal root of each supported Debian release it is meant
# for, by the very command the README gives a player (sudo apt install ./build/deb/...,
# answered yes), shows its manual page by the README's man line, and starts the
# installed game there on a private X display of this machine: its window must show,
# and closing it must end the game with status 0. The package, made on Debian 12, is meant for 12 and 13 (where
# libqt6core6t64 provides the libqt6core6 it depends on).
#   scripts/check_deb_installs.sh DEB
#   scripts/check_deb_installs.sh --roots   only makes the fresh roots, unless made before
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/test_display.sh
source scripts/debian_root.sh
# The .deb is made on Debian 12 (see scripts/packages.sh): Debian 12 and 13.
releases=(bookworm trixie)
# Each is copied from a pristine one, made once and kept in the cache.
pristine_root() { echo "$roots_cache/fresh-$1"; }
if [ "${1:-}" = --roots ]; then
    for release in "${releases[@]}"; do
        make_root "$release" "$(pristine_root "$release")"
    done
    exit 0
fi
deb=$(realpath "$1")
source scripts/doc_commands.sh
readme_install=$(doc_command README.md 'sudo apt install \./build/deb/meldina_[0-9.]+_amd64\.deb')
readme_man=$(doc_command README.md 'man 6 meldina')
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok:   $*"; }
trap 'exit 130' INT
trap 'exit 143' TERM
scratch=$(mktemp -d)
at_exit "remove_tree '$scratch'"
game=""
# shellcheck disable=SC2016  # expanded when the trap runs
at_exit 'leave_roots $game'
start_display 800x600x24

for release in "${releases[@]}"; do
    pristine=$(pristine_root "$release")
    make_root "$release" "$pristine"
    root=$scratch/$release
    as_root cp -a "$pristine" "$root"
    # Where the player built it: build/deb/ in a clone of the project.
    as_root mkdir -p "$root/root/meldina/build/deb"
    as_root cp "$deb" "$root/root/meldina/build/deb/"
    log=$scratch/$release-apt.log
    # A player's machine has sudo and man; the fresh root is given them first.
    if in_root "$root" sh -c "apt-get update -qq && apt-get install -y -qq sudo man-db &&
                              cd /root/meldina && yes | $readme_install" >"$log" 2>&1 </dev/null; then
        ok "Debian $release: '$readme_install' installed the game into a fresh root"
    else
        fail "Debian $release: '$readme_install' failed:"
        tail -n 15 "$log"
        continue
    fi
    # The README's man line shows the page (as plain text, with no terminal here).
    if page=$(in_root "$root" env MANPAGER=cat sh -c "$readme_man" 2>&1) && grep -q '^NAME' <<<"$page" &&
        grep -q 'meldina' <<<"$page"; then
        ok "Debian $release: '$readme_man' shows the installed page"
    else
        fail "Debian $release: '$readme_man' shows no installed page: $(head -n 5 <<<"$page")"
    fi
    # The game draws on this machine's X display, through its socket.
    in_root --x11 "$root" env DISPLAY="$DISPLAY" /usr/games/meldina >"$scratch/$release-game.log" 2>&1 &
    game=$!
    if window=$(wait_window 'Мельдина' 60); then
        ok "Debian $release: the installed game shows its window"
        wmctrl -i -c "$window"
        ended_cleanly "$game" "on Debian $release"
    else
        fail "Debian $release: the installed game shows no window"
        cat "$scratch/$release-game.log"
    fi
    leave_roots "$game"
done
if [ "$failures" -eq 0 ]; then
    echo "deb: installs and starts on Debian ${releases[*]}"
else
    echo "deb: $failures checks failed"
    exit 1
fi
