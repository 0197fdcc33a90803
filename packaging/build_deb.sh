#!/usr/bin/env bash
# Builds the Debian package into build/deb-package/. Installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${PLAY_PACKAGES[@]}" dpkg-dev file
cmake --preset deb >/dev/null
cmake --build --preset deb
rm -rf build/deb-package
(cd build/deb && cpack -G DEB -B "$PWD/../deb-package" >/dev/null)
