#!/usr/bin/env bash
# The Windows checks that ./check runs: the game cross-built by win64/build.sh, as
# docs/windows.md shows (on Debian 12 it builds in a Debian 13 root and brings the
# files back here), signed with a throwaway certificate and packaged; then the tests of
# that build labelled windows, on the release that makes the Windows files: the game
# played under Wine, and where Qt's source is fetched from.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/doc_commands.sh
ensure_packages "${SIGNING_CHECK_PACKAGES[@]}"
certificate=$(mktemp -d)
trap 'rm -rf "$certificate"' EXIT
win64/test_certificate.sh "$certificate"
export MELDINA_SIGN_CERT=$certificate/cert.pem MELDINA_SIGN_KEY=$certificate/key.pem
build_command=$(doc_command docs/windows.md 'win64/build\.sh')
bash -c "$build_command"
# Where the files were made in a root, they must have been brought back.
made=$(scripts/in_release.sh --tree "$WINDOWS_RELEASE")/build/windows
if [ "$made" != "$PWD/build/windows" ]; then
    for file in "$made"/meldina-*-win64.zip "$made"/meldina-*-win64-setup.exe; do
        cmp "$file" "build/windows/${file##*/}" || { echo "windows: build/windows/${file##*/} is not the one made"; exit 1; }
    done
    echo "windows: build/windows/ holds the zip and the installer made in the Debian $WINDOWS_RELEASE root"
fi
# Its tests (label windows) are the Windows build's own, in its folder on that release.
scripts/in_release.sh "$WINDOWS_RELEASE" scripts/ctest.sh --preset windows
