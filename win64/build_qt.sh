#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own qt6-base source package with MinGW-w64,
# the version the Linux build uses, with only what the game needs, into a cache folder
# outside the source tree. The folder is keyed by the Qt version and the options, so a
# second run finds it and returns at once. Prints the Qt prefix as its last line.
#
# The build takes about 25 minutes on two cores; it runs at the lowest priority.
#   build_qt.sh            builds (or finds) Qt for Windows and prints its prefix
#   build_qt.sh --source   fetches (or finds) the Qt source and prints its folder
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    # The build machine's Qt supplies moc, rcc, uic and the other host tools.
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_FORCE_FIND_TOOLS=ON
    # A window with widgets, text and shapes: nothing else.
    # FEATURE_opengl alone leaves dynamic OpenGL on, and the windows platform plugin
    # then fails to compile in 6.4.
    -DINPUT_opengl=no -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_printsupport=OFF -DFEATURE_testlib=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
    -DFEATURE_glib=OFF -DFEATURE_pkg_config=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
    # Debian's source leaves out the Windows tablet headers.
    -DFEATURE_tabletevent=OFF
    # In 6.4 the windows platform plugin fails to link with these.
    -DFEATURE_directwrite3=OFF -DFEATURE_direct2d=OFF
    # The third-party libraries Qt bundles, not the build machine's.
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_system_libb2=OFF
)
key=$( { echo "$qt_version"; printf '%s\n' "${options[@]}"; cat "$here/mingw-w64-x86_64.cmake"; } |
       sha256sum | cut -c1-12)
cache=${MELDINA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/meldina}
prefix=$cache/qt-${qt_version%%+*}-mingw64-$key

source_dir=$cache/source-$qt_version
if [ ! -f "$source_dir/.complete" ]; then
    # apt-get source needs a deb-src line. Where the machine has none, one is added for
    # the same Debian archives and suites that its deb lines already use.
    if ! apt-get source --print-uris "qt6-base=$qt_version" >/dev/null 2>&1; then
        "$here/add_deb_src.sh"
    fi
    rm -rf "$source_dir" && mkdir -p "$source_dir"
    echo "Fetching Debian's qt6-base $qt_version source package..." >&2
    (cd "$source_dir" && apt-get source -qq "qt6-base=$qt_version" >&2)
    touch "$source_dir/.complete"
fi
qtbase=$(find "$source_dir" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
if [ "${1:-}" = --source ]; then
    echo "$qtbase"
    exit 0
fi
if [ -f "$prefix/.complete" ]; then
    echo "Qt for Windows $qt_version is ready (built before)." >&2
    echo "$prefix"
    exit 0
fi


# The toolchain file is kept inside the prefix: Qt's own toolchain file points at it,
# and must keep working wherever this repository is cloned next.
build_dir=$cache/build-$key
mkdir -p "$prefix/toolchain" "$build_dir"
cp "$here/mingw-w64-x86_64.cmake" "$prefix/toolchain/"

echo "Configuring Qt for Windows (about a minute)..." >&2
nice -n 19 cmake -G Ninja -S "$qtbase" -B "$build_dir" \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$build_dir/configure.log" 2>&1 || {
    tail -n 60 "$build_dir/configure.log" >&2
    exit 1
}

echo "Building Qt for Windows at low priority (about 25 minutes on two cores)..." >&2
# Ninja numbers its steps [done/total]: print one line in every fifty, and the log on failure.
if ! nice -n 19 ninja -C "$build_dir" >"$build_dir/build.log" 2>&1; then
    tail -n 60 "$build_dir/build.log" >&2
    exit 1
fi &
builder=$!
while kill -0 "$builder" 2>/dev/null; do
    sleep 30
    grep -o '^\[[0-9]*/[0-9]*\]' "$build_dir/build.log" 2>/dev/null | tail -n 1 |
        sed 's/^/  Qt for Windows: step /' >&2 || true
done
wait "$builder"

nice -n 19 cmake --install "$build_dir" >"$build_dir/install.log" 2>&1
touch "$prefix/.complete"
rm -rf "$build_dir"
echo "Qt for Windows $qt_version is ready." >&2
echo "$prefix"
