#!/usr/bin/env bash
# Builds the game for 64-bit Windows on this Linux machine and makes what a Windows
# player gets, in build/windows/:
#   meldina-VERSION-win64.zip        one folder: the game, the DLLs it loads, the notices
#   meldina-VERSION-win64-setup.exe  an installer with Russian pages
# The first run builds Qt for Windows (docs/checks.md gives how long); later runs reuse it.
# Both are the same, bit for bit, whenever and wherever the same commit is built: every
# time stamp is SOURCE_DATE_EPOCH (the last commit's unless set). With MELDINA_SIGN_CERT
# and MELDINA_SIGN_KEY, the program, the installer and its uninstaller are signed.
#   win64/build.sh             the game, the rules' and the session's tests (which the Wine
#                              check runs)
#   win64/build.sh --release   the game alone, as ./release makes it from nothing
#   win64/build.sh --zip       as the first, but of the files only the zip: an installer
#                              made before is left as it was (the measures play only
#                              the zip, and makensis takes most of a build that
#                              compiles nothing)
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8 TZ=UTC
umask 022
source scripts/packages.sh
source scripts/host_tools.sh
# The Windows files are made on one release (scripts/packages.sh): on the other, in a
# root of it, and brought back here.
if [ "$(machine_release)" != "$WINDOWS_RELEASE" ]; then
    scripts/in_release.sh "$WINDOWS_RELEASE" win64/build.sh "$@"
    mkdir -p build/windows
    made=$(scripts/in_release.sh --tree "$WINDOWS_RELEASE")/build/windows
    cp "$made"/meldina-*-win64.zip build/windows/
    [ "${1:-}" = --zip ] || cp "$made"/meldina-*-win64-setup.exe build/windows/
    exit 0
fi
ensure_packages "${PLAY_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
export SOURCE_DATE_EPOCH
signing=()
if [ -n "${MELDINA_SIGN_CERT:-}" ] || [ -n "${MELDINA_SIGN_KEY:-}" ]; then
    if [ ! -f "${MELDINA_SIGN_CERT:-}" ] || [ ! -f "${MELDINA_SIGN_KEY:-}" ]; then
        echo "windows: MELDINA_SIGN_CERT and MELDINA_SIGN_KEY must both name PEM files" >&2
        exit 1
    fi
    # The installer's build signs from its own folder: names relative to the tree's
    # root (cert.pem, as the README shows) must be made whole first.
    MELDINA_SIGN_CERT=$(realpath "$MELDINA_SIGN_CERT") MELDINA_SIGN_KEY=$(realpath "$MELDINA_SIGN_KEY")
    export MELDINA_SIGN_CERT MELDINA_SIGN_KEY
    signing=(-DSIGN="$PWD/win64/sign.sh")
fi

qt=$(win64/build_qt.sh | tail -n 1)

# The icon tool runs here, at build time: build it for this machine first; and the
# layout in pixels, by which the Wine check finds things on its screenshots.
build_host_tools icon_export meldina_layout
export MELDINA_WINDOWS_QT=$qt MELDINA_ICON_EXPORT=$PWD/build/play/packaging/icon_export
# CMake keeps the toolchain of a build folder's first configure: a build folder made
# against another Qt for Windows (other options, another cache) starts afresh.
marker=build/windows/cmake/meldina-qt-prefix
if [ -d build/windows/cmake ] && [ "$(cat "$marker" 2>/dev/null)" != "$qt" ]; then
    rm -rf build/windows/cmake
fi
cmake --preset windows >/dev/null
echo "$qt" >"$marker"
build_preset=windows
[ "${1:-}" != --release ] || build_preset=windows-release
cmake --build --preset "$build_preset"

out=build/windows
cmake_dir=$out/cmake
version=$(sed -n 's/^!define VERSION "\(.*\)"$/\1/p' "$cmake_dir/product.nsh")
name=meldina-$version-win64
stage=$out/stage/$name
rm -rf "$out/stage" && mkdir -p "$stage/platforms" "$stage/styles"

# Exactly what the program loads: Qt, its Windows platform and style plugins, and the
# MinGW-w64 runtime that Qt and the game are linked against.
cp "$cmake_dir/app/meldina.exe" "$stage/"
cp "$qt"/bin/Qt6Core.dll "$qt"/bin/Qt6Gui.dll "$qt"/bin/Qt6Widgets.dll "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qmodernwindowsstyle.dll" "$stage/styles/"
for runtime in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    cp "$(x86_64-w64-mingw32-g++-posix -print-file-name="$runtime")" "$stage/"
done
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -print0 | xargs -0 x86_64-w64-mingw32-strip --strip-unneeded
# Linking and stripping stamp the headers with the time: no time, so that builds compare.
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -print0 | xargs -0 /usr/bin/python3 win64/pe_no_link_time.py
if [ ${#signing[@]} -gt 0 ]; then
    win64/sign.sh "$stage/meldina.exe"
fi

# The game's licence and Qt's LGPL notice with where its source comes from, with
# Windows line ends for Notepad.
sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"
qt_debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
/usr/bin/python3 win64/qt_notice.py "$(win64/build_qt.sh --source | tail -n 1)" \
    "$qt_debian_version" "$stage/LICENSE-Qt.txt"

# Every file and folder from the commit's time, in one order, without owners or modes.
find "$stage" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
zip_file=$PWD/$out/$name.zip
rm -f "$zip_file"
(cd "$out/stage" && find "$name" | LC_ALL=C sort | zip -q -X -9 "$zip_file" -@)

echo "Windows: $out/$name.zip ($(du -k "$zip_file" | cut -f1) KiB; unpacked $(du -sk "$stage" | cut -f1) KiB)"

# The installer installs and removes exactly the staged files.
make_installer() {
    (cd "$stage" && find . -type d ! -name . | sed 's|^\./||' | sort) >"$out/stage/dirs"
    (cd "$stage" && find . -type f | sed 's|^\./||' | sort) >"$out/stage/files"
    # A staged path as the installer names it: under $INSTDIR, with backslashes.
    installed() { echo "\$INSTDIR${1:+\\${1//\//\\}}"; }
    while read -r file; do
        dir=$(dirname "$file")
        echo "SetOutPath \"$(installed "${dir#.}")\""  # SetOutPath also creates the folder
        echo "File \"$PWD/$stage/$file\""
    done <"$out/stage/files" >"$out/stage/install_files.nsh"
    {
        while read -r file; do echo "Delete \"$(installed "$file")\""; done <"$out/stage/files"
        sort -r "$out/stage/dirs" | while read -r dir; do echo "RMDir \"$(installed "$dir")\""; done
    } >"$out/stage/uninstall_files.nsh"
    setup=$PWD/$out/$name-setup.exe
    makensis -V2 -INPUTCHARSET UTF8 \
        -DPRODUCT="$PWD/$cmake_dir/product.nsh" \
        -DSIZE_KB="$(du -sk "$stage" | cut -f1)" \
        -DINSTALL_FILES="$PWD/$out/stage/install_files.nsh" \
        -DUNINSTALL_FILES="$PWD/$out/stage/uninstall_files.nsh" \
        -DOUTPUT="$setup" "${signing[@]}" \
        win64/meldina.nsi
    echo "Windows: $out/$name-setup.exe ($(du -k "$setup" | cut -f1) KiB)"
}
signed="the program is"
if [ "${1:-}" != --zip ]; then
    make_installer
    signed="the program, the installer and its uninstaller are"
fi
if [ ${#signing[@]} -gt 0 ]; then
    echo "Windows: $signed signed with $MELDINA_SIGN_CERT"
else
    echo "Windows: not signed (MELDINA_SIGN_CERT and MELDINA_SIGN_KEY are not set)"
fi
