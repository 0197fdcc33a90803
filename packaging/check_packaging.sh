#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metadata, installs into a scratch
# prefix and runs the installed game, and builds the .deb and checks what it holds.
#   packaging/check_packaging.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "$1" && pwd)
desktop_entry=$(ls "$build"/packaging/*.desktop)
app_id=$(basename "$desktop_entry" .desktop)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "packaging: $*" >&2; exit 1; }

desktop-file-validate "$desktop_entry"
appstreamcli validate --no-net --pedantic "$build/packaging/$app_id.metainfo.xml"

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for file in bin/meldina "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
            "share/icons/hicolor/16x16/apps/$app_id.png" "share/icons/hicolor/32x32/apps/$app_id.png" \
            "share/icons/hicolor/64x64/apps/$app_id.png" "share/icons/hicolor/128x128/apps/$app_id.png"; do
    [ -f "$scratch/prefix/$file" ] || fail "the install lacks $file"
done
# The installed program may reach nothing of the build or the sources: only the system and Qt.
if ldd "$scratch/prefix/bin/meldina" | grep -E "$build|$(pwd)|not found"; then
    fail "the installed program depends on the build tree"
fi
if readelf -d "$scratch/prefix/bin/meldina" | grep -E 'RUNPATH|RPATH'; then
    fail "the installed program carries a library search path"
fi
tests/smoke/smoke_test.sh "$scratch/prefix/bin/meldina" idle

(cd "$build" && cpack -G DEB -B "$scratch/deb" >/dev/null)
deb=$(ls "$scratch"/deb/meldina_*.deb)
echo "packaging: built $(basename "$deb")"
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' > "$scratch/files"
for file in ./usr/bin/meldina "./usr/share/applications/$app_id.desktop" "./usr/share/metainfo/$app_id.metainfo.xml" \
            "./usr/share/icons/hicolor/64x64/apps/$app_id.png" "./usr/share/icons/hicolor/128x128/apps/$app_id.png"; do
    grep -qxF "$file" "$scratch/files" || fail "the package lacks $file"
done
[ "$(wc -l < "$scratch/files")" -eq 7 ] || { cat "$scratch/files"; fail "the package holds other files too"; }
depends=$(dpkg-deb -f "$deb" Depends)
echo "packaging: Depends: $depends"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library"
done
! grep -q -- '-dev\b' <<<"$depends" || fail "Depends names a development package"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"

# Start the packaged game the way the desktop does: by its entry's Exec line.
dpkg-deb -x "$deb" "$scratch/root"
exec_line=$(sed -n 's/^Exec=//p' "$scratch/root/usr/share/applications/$app_id.desktop")
PATH="$scratch/root/usr/bin:$PATH" tests/smoke/smoke_test.sh "$(PATH="$scratch/root/usr/bin:$PATH" command -v "$exec_line")" idle
echo "packaging: all checks passed"
