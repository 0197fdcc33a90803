#!/usr/bin/env bash
# Runs the Linux checks (scripts/linux_checks.sh) of the working tree in a minimal root
# of the other supported Debian release: Debian 13 on a Debian 12 machine and the other
# way round. The root is kept under the build cache and reused; the checks install what
# they need into it as their package list grows.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/debian_root.sh
trap leave_roots EXIT
trap 'exit 130' INT TERM
release=$(other_release)
root=$roots_cache/$release
tree=/meldina

make_root "$release" "$root"
enter_root "$root"
# The working tree as it is, committed or not, over the root's last copy (whose build
# folders are kept, so that the root builds only what changed).
in_copy() { as_root git -c safe.directory='*' -C "$root$tree" "$@"; }
[ -d "$root$tree/.git" ] || as_root git -c safe.directory='*' clone -q "$PWD" "$root$tree"
in_copy fetch -q "$PWD" HEAD
in_copy reset -q --hard FETCH_HEAD
in_copy clean -q -fdx -e /build
git ls-files -z --cached --others --exclude-standard |
    as_root tar --null --ignore-failed-read -T - -cf - 2>/dev/null | as_root tar -xf - -C "$root$tree"
in_root "$root" "$tree/scripts/linux_checks.sh"
