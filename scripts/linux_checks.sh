#!/usr/bin/env bash
# The checks of the Linux game that ./check runs on the machine's own Debian release,
# and meanwhile in a root of the other supported release: formatting, the build and
# every test, the packaging (with the install from source and lintian), and the tests
# again under the sanitizers. Installs what they need first.
#
# The Wayland checks take some six minutes, most of it waiting on rounds of the game:
# they run beside the rest. Where MELDINA_DISPLAY_LOCK names a file (./check's, which
# both releases' checks see), they hold its lock, so that one release's are timed at a
# time, beside builds but not beside another compositor's screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8
source scripts/packages.sh
release=$(. /etc/os-release && echo "Debian $VERSION_ID")
ensure_packages "${PLAY_PACKAGES[@]}" "${CHECK_PACKAGES[@]}"
wayland_log=$(mktemp)
wayland=""
# The Wayland checks run in a session of their own, ended with all they started.
trap '[ -z "$wayland" ] || kill -- "-$wayland" 2>/dev/null; rm -f "$wayland_log"' EXIT

echo "== $release: formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== $release: build and tests (the Wayland checks' log comes last)"
cmake --preset default >/dev/null
cmake --build --preset default
lock=(flock --close "${MELDINA_DISPLAY_LOCK:-$wayland_log}")
setsid "${lock[@]}" ctest --preset default -R '^wayland_' >"$wayland_log" 2>&1 &
wayland=$!
ctest --preset default -E '^wayland_'

echo "== $release: packaging: desktop entry, metadata, manual pages, install, .deb and lintian"
cmake --preset deb >/dev/null
cmake --build --preset deb
packaging/check_packaging.sh build/default build/deb

echo "== $release: the tests again under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

echo "== $release: the Wayland checks"
status=0
wait "$wayland" || status=$?
wayland=""
cat "$wayland_log"
exit "$status"
