#!/usr/bin/env bash
# Times the inner loop that CONTRIBUTING.md gives, in a copy of the tree's tracked files
# (so that no build folder of the tree is touched): a first run in a clean build folder,
# then a second after touching rules/tick.cpp. Prints both; asserts nothing.
#   bench/dev_loop.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/doc_commands.sh
ensure_packages "${PLAY_PACKAGES[@]}"
inner_loop=$(doc_command CONTRIBUTING.md 'cmake --workflow --preset dev')
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$copy"
timed() {  # prints the wall seconds the inner loop took in the copy
    local start
    start=$(date +%s%N)
    (cd "$copy" && bash -c "$inner_loop") >"$copy/loop.log" 2>&1 || { tail -n 30 "$copy/loop.log" >&2; return 1; }
    awk -v ns=$(($(date +%s%N) - start)) 'BEGIN { printf "%.1f", ns / 1e9 }'
}
first=$(timed)
touch "$copy/rules/tick.cpp"
second=$(timed)
echo "$inner_loop, on $(nproc) cores: $first s in a clean build folder, $second s after touching rules/tick.cpp"
