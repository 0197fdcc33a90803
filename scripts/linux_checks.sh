#!/usr/bin/env bash
# The checks of the Linux game that ./check runs on the machine's own Debian release,
# and meanwhile in a root of the other supported release, each kind by its CTest label
# (a test preset for each, which fails where none matches): lint, the inner loop (build,
# and the tests that need no display) as CONTRIBUTING.md gives it, the soak, the smoke
# and Wayland tests, the page, the fuzzer's seeds replayed by the page's build, the
# packaging (with the install from source, lintian and ./play), and, on one of the two
# releases, the tests again under the sanitizers.
# Installs what they need first. The Wayland checks come after the release's other
# display tests, never beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8
source scripts/packages.sh
source scripts/doc_commands.sh
release=$(. /etc/os-release && echo "Debian $VERSION_ID")
ensure_packages "${PLAY_PACKAGES[@]}" "${CHECK_PACKAGES[@]}"

sanitizer_checks() {
    echo "== $release: the tests again under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer"
    cmake --preset asan >/dev/null
    cmake --build --preset asan
    ctest --preset asan
}

echo "== $release: lint, as CONTRIBUTING.md runs one kind of test: formatting, shellcheck, pyflakes, eslint"
cmake --preset default >/dev/null
one_kind=$(doc_command CONTRIBUTING.md 'ctest --preset default -L lint')
bash -c "$one_kind"

echo "== $release: the inner loop, as CONTRIBUTING.md gives it: build, and the tests that need no display"
inner_loop=$(doc_command CONTRIBUTING.md 'cmake --workflow --preset dev')
bash -c "$inner_loop"
echo "== $release: one group of tests, as CONTRIBUTING.md runs it (the preset fails on a filter that matches none)"
one_group=$(doc_command CONTRIBUTING.md "ctest --preset dev -R '.+'")
bash -c "$one_group"
echo "== $release: the soak"
ctest --preset soak
echo "== $release: the smoke tests under Xvfb"
ctest --preset smoke
echo "== $release: the Wayland checks"
ctest --preset wayland
if [ "$(machine_release)" = "$WEB_RELEASE" ]; then
    echo "== $release: the page, in each browser engine"
    ctest --preset web
else
    # Firefox ESR and WebKitGTK on the release the page is made on alone: on both, they
    # took a warm run on two cores past its 15 minutes.
    echo "== $release: the page, in Chromium"
    ctest --preset web -E '^page_(firefox|webkit|sharpness)$'
fi
echo "== $release: the fuzzer's seeds replayed by the page's build as by the desktop's (label fuzz)"
ctest --preset default -L fuzz
echo "== $release: packaging: desktop entry, metadata, manual pages, install, .deb and lintian; ./play"
ctest --preset packaging
if [ "$(machine_release)" = "$SANITIZER_RELEASE" ]; then
    sanitizer_checks
fi
