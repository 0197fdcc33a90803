#!/usr/bin/env bash
# What Qt's source is fetched from, on a machine whose APT also names a third-party
# repository at an address with "debian" in it (as vendors' do): only the archives that
# Debian's keyring signs are used, and the vendor's is passed over without failing.
set -euo pipefail
cd "$(dirname "$0")/.."
etc=$(mktemp -d)
trap 'rm -rf "$etc"' EXIT
mkdir -p "$etc/sources.list.d" "$etc/vendor/linux/debian/dists/bookworm"
cp /etc/apt/sources.list.d/*.sources "$etc/sources.list.d/" 2>/dev/null || true
cp /etc/apt/sources.list "$etc/" 2>/dev/null || true
# The vendor's release file, signed by no key of Debian's.
printf 'Origin: Vendor\nSuite: bookworm\n' >"$etc/vendor/linux/debian/dists/bookworm/InRelease"
echo "deb [arch=amd64] file://$etc/vendor/linux/debian bookworm stable" >"$etc/sources.list.d/vendor.list"

sources=$(win64/fetch_qt_source.sh --sources "$etc" 2>"$etc/said")
# shellcheck disable=SC2001  # a prefix on every line
echo "$sources" | sed 's/^/qt sources: /'
failures=0
if grep -q "Passing over file://$etc/vendor/linux/debian bookworm" "$etc/said"; then
    echo "ok:   the vendor's repository is passed over"
else
    echo "FAIL: the vendor's repository was not passed over"
    failures=1
fi
if grep -q vendor <<<"$sources"; then
    echo "FAIL: the vendor's repository is among Qt's sources"
    failures=1
fi
if [ -z "$sources" ] || grep -qv "^deb-src \[signed-by=/usr/share/keyrings/debian-archive-keyring.gpg\] " <<<"$sources"; then
    echo "FAIL: Qt's sources are not Debian's archives alone, checked with Debian's keyring"
    failures=1
else
    echo "ok:   Qt's source comes from $(wc -l <<<"$sources") of Debian's archives, checked with Debian's keyring"
fi
exit "$failures"
