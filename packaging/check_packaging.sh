#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metadata of BUILD_DIR (a build with the
# tests), installs from source into a scratch prefix as the README says and runs the
# installed game, and builds the deb preset and makes the .deb from it as the README
# says and checks what it holds, with lintian among others.
#   packaging/check_packaging.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/doc_commands.sh
build=$(cd "$1" && pwd)
desktop_entry=$(ls "$build"/packaging/*.desktop)
app_id=$(basename "$desktop_entry" .desktop)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "packaging: $*" >&2; exit 1; }

desktop-file-validate "$desktop_entry"
notes=$(appstreamcli validate --no-net --pedantic "$build/packaging/$app_id.metainfo.xml") ||
    fail "the metadata does not validate: $notes"
echo "$notes"
# Nothing to note but the capital in the reverse-DNS id, and, before AppStream 1.0, its
# developer tag (the form 1.0 asks for, where the older one is deprecated).
expected='cid-contains-uppercase-letter'
if dpkg --compare-versions "$(dpkg-query -W -f='${Version}' appstream)" lt 1.0; then
    expected+='|unknown-tag developer$'
fi
! grep -E '^[EWIP]: ' <<<"$notes" | grep -Ev "$expected" || fail "the metadata draws notes"

# The README's route from source, its two commands as they stand: the play preset's
# build, all of it, then the install into ~/.local (of a home of the check's own), where
# man finds the page through PATH.
build_command=$(doc_command README.md 'cmake --preset play && cmake --build build/play')
install_command=$(doc_command README.md 'cmake --install build/play --prefix ~/\.local')
home=$scratch/home
prefix=$home/.local
bash -c "$build_command" >/dev/null
HOME=$home bash -c "$install_command" >/dev/null
page=$(HOME=$home PATH="$prefix/bin:$PATH" man -w 6 meldina 2>&1) || true
[ "$page" = "$prefix/share/man/man6/meldina.6.gz" ] || fail "man 6 meldina does not find the installed page: $page"
for file in bin/meldina "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
            "share/icons/hicolor/16x16/apps/$app_id.png" "share/icons/hicolor/32x32/apps/$app_id.png" \
            "share/icons/hicolor/64x64/apps/$app_id.png" "share/icons/hicolor/128x128/apps/$app_id.png" \
            share/man/man6/meldina.6.gz share/man/ru/man6/meldina.6.gz \
            share/doc/meldina/copyright share/doc/meldina/changelog.gz; do
    [ -f "$prefix/$file" ] || fail "the install lacks $file"
done
# The installed program may reach nothing of the build or the sources: only the system and Qt.
if ldd "$prefix/bin/meldina" | grep -E "$build|$(pwd)|not found"; then
    fail "the installed program depends on the build tree"
fi
if readelf -d "$prefix/bin/meldina" | grep -E 'RUNPATH|RPATH'; then
    fail "the installed program carries a library search path"
fi
tests/smoke/smoke_test.sh "$prefix/bin/meldina" "$build/window_layout.txt" idle

# Every man page must format without a warning, in English and in Russian.
for page in "$prefix"/share/man/man6/meldina.6.gz "$prefix"/share/man/ru/man6/meldina.6.gz; do
    warnings=$(man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
done

# As the README makes it: the deb preset's build, then the package in its folder (an
# older one is not looked at).
build_deb=$(doc_command README.md 'cmake --preset deb && cmake --build --preset deb')
make_deb=$(doc_command README.md '\(cd build/deb && cpack -G DEB\)')
bash -c "$build_deb" >/dev/null
deb_build=$PWD/build/deb
rm -f "$deb_build"/meldina_*.deb
bash -c "$make_deb" >/dev/null
deb=$(ls "$deb_build"/meldina_*_amd64.deb)
echo "packaging: built $(basename "$deb")"
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort > "$scratch/files"
sort > "$scratch/expected" <<FILES
./usr/games/meldina
./usr/share/applications/$app_id.desktop
./usr/share/doc/meldina/changelog.gz
./usr/share/doc/meldina/copyright
./usr/share/icons/hicolor/128x128/apps/$app_id.png
./usr/share/icons/hicolor/16x16/apps/$app_id.png
./usr/share/icons/hicolor/32x32/apps/$app_id.png
./usr/share/icons/hicolor/64x64/apps/$app_id.png
./usr/share/man/man6/meldina.6.gz
./usr/share/man/ru/man6/meldina.6.gz
./usr/share/metainfo/$app_id.metainfo.xml
FILES
diff "$scratch/expected" "$scratch/files" || fail "the package does not hold exactly the expected files"
# No error or warning may stand; what lintian only mentions is shown.
lintian_status=0
lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$scratch/lintian" | sed 's/^/packaging: lintian: /' || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors or warnings"
depends=$(dpkg-deb -f "$deb" Depends)
echo "packaging: Depends: $depends"
# Debian 13 renamed Qt's core library for its 64-bit time (libqt6core6t64).
for library in libc6 "libstdc\\+\\+6" "libqt6core6(t64)?" libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    grep -Eq "(^|[ ,|])$library( |,|$)" <<<"$depends" || fail "Depends lacks $library"
done
! grep -q -- '-dev\b' <<<"$depends" || fail "Depends names a development package"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"

dpkg-deb -x "$deb" "$scratch/root"
file "$scratch/root/usr/games/meldina" | grep -q ', stripped' || fail "the packaged program is not stripped"

# Start the packaged game the way the desktop does: by its entry's Exec line, on a
# search path that has Debian's games directory, as every Debian user's has.
exec_line=$(sed -n 's/^Exec=//p' "$scratch/root/usr/share/applications/$app_id.desktop")
packaged_path="$scratch/root/usr/games:$PATH"
tests/smoke/smoke_test.sh "$(PATH=$packaged_path command -v "$exec_line")" "$build/window_layout.txt" idle
echo "packaging: all checks passed"
