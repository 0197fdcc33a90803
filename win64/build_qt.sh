#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own qt6-base source package with MinGW-w64,
# the version the Linux build uses, with only what the game needs, into a cache folder
# outside the source tree. The folder is keyed by the Qt version and the options, so a
# second run finds it and returns at once. Prints the Qt prefix as its last line.
#
# It is a unity build, at the lowest priority (docs/checks.md gives how long it takes).
#   build_qt.sh            builds (or finds) Qt for Windows and prints its prefix
#   build_qt.sh --source   fetches (or finds) the Qt source and prints its folder
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../scripts/packages.sh"
ensure_packages "${PLAY_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" >&2

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
mapfile -t options < <(grep -v -e '^#' -e '^$' "$here/qt_options.txt")
# The compilers write source file names into the libraries (Qt's messages name their
# file): the source and build folders are given fixed names there, so that the DLLs are
# the same whoever builds them, under whatever home or cache folder.
source_name=/usr/src/qt6-base build_name=/usr/src/qt6-base-build
# The time stamps that the build writes into the DLLs (rcc gives each resource one) are
# the source package's own date, whoever calls this and whenever: a Qt first built by
# ./release would otherwise carry that commit's date, and one built by ./check the
# times at which this machine unpacked the source.
stamps="SOURCE_DATE_EPOCH from the source's changelog"
key=$( { echo "$qt_version"; printf '%s\n' "${options[@]}" "$source_name" "$build_name" "$stamps"
         cat "$here/mingw-w64-x86_64.cmake"; } | sha256sum | cut -c1-12)
cache=$MELDINA_CACHE_DIR
prefix=$cache/qt-${qt_version%%+*}-mingw64-$key

source_dir=$cache/source-$qt_version
mkdir -p "$cache"
# Two builds at once share the cache: the second waits for the first, then finds its work.
exec 9>"$cache/.lock"
if ! flock -n 9; then
    echo "Waiting for another build that is using $cache..." >&2
    flock 9
fi
if [ ! -f "$source_dir/.complete" ]; then
    remove_tree "$source_dir"
    "$here/fetch_qt_source.sh" "$qt_version" "$source_dir" "$cache/apt"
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

SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$qtbase/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH
path_names="-ffile-prefix-map=$qtbase=$source_name -ffile-prefix-map=$build_dir=$build_name"
echo "Configuring Qt for Windows (about a minute)..." >&2
nice -n 19 cmake -G Ninja -S "$qtbase" -B "$build_dir" \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" \
    -DCMAKE_C_FLAGS="$path_names" -DCMAKE_CXX_FLAGS="$path_names" >"$build_dir/configure.log" 2>&1 || {
    tail -n 60 "$build_dir/configure.log" >&2
    exit 1
}

# Only what the game ships is built: Qt's other plugins (Direct2D, minimal, offscreen,
# ico) and the support libraries they use are an eighth of the build's steps, the plugins
# without precompiled headers, and nothing loads them. The same options make the same
# DLLs, with or without them; EntryPoint gives the game its WinMain.
shipped_targets=(Core Gui Widgets EntryPointImplementation QWindowsIntegrationPlugin QModernWindowsStylePlugin)
not_built='^\./src/(plugins/platforms/(direct2d|minimal|offscreen)|plugins/imageformats/ico|platformsupport/(devicediscovery|fbconvenience)|assets/icons)/'
echo "Building Qt for Windows at low priority (the longest part of a first ./check)..." >&2
# Ninja numbers its steps [done/total]: print one line in every fifty, and the log on failure.
if ! nice -n 19 ninja -C "$build_dir" "${shipped_targets[@]}" >"$build_dir/build.log" 2>&1; then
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

# Installed folder by folder, each folder's own files, but for the folders of what was not
# built: the libraries, plugins, headers and CMake files (Qt's SBOM, which would name the
# plugins left out, is not).
(cd "$build_dir" && find . -name cmake_install.cmake | grep -Ev "$not_built" | LC_ALL=C sort) |
    while read -r script; do
        for component in Unspecified Devel; do
            nice -n 19 cmake -DCMAKE_INSTALL_LOCAL_ONLY=ON -DCMAKE_INSTALL_COMPONENT="$component" \
                -P "$build_dir/$script" >>"$build_dir/install.log" 2>&1 ||
                { tail -n 20 "$build_dir/install.log" >&2; exit 1; }
        done
    done
touch "$prefix/.complete"
remove_tree "$build_dir"
echo "Qt for Windows $qt_version is ready." >&2
echo "$prefix"
