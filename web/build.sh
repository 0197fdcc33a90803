#!/usr/bin/env bash
# Builds the page with Debian's emscripten into BUILD/web/site, the folder a static host
# serves, and prints that folder as its last line.
#   web/build.sh [BUILD]    (build/web unless given; a folder given is built afresh)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/host_tools.sh
ensure_packages "${PLAY_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
# The icons come from the build machine's icon_export, as a cross build's do.
build_host_tools icon_export
export MELDINA_ICON_EXPORT=$PWD/build/play/packaging/icon_export
# emscripten counts the machine's processors, not those it may use; its JavaScript tools
# find Debian's node modules (acorn) only where Debian's node looks for them.
export EMCC_CORES
EMCC_CORES=$(nproc)
export NODE_PATH=/usr/share/nodejs
build=${1:-build/web}
[ -z "${1:-}" ] || rm -rf "$build"
cmake --preset web -B "$build" >/dev/null
cmake --build "$build" >&2
echo "$PWD/$build/web/site"
