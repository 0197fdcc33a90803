# Debian packages the project needs, a function that installs the missing ones, and one
# that records /etc. Sourced by the project's scripts.
# shellcheck disable=SC2034  # its lists and names are read by the scripts that source it

# To build and run the game, and the inner loop's tests (cmake --workflow --preset dev,
# which builds the benchmarks too).
PLAY_PACKAGES=(g++ cmake ninja-build qt6-base-dev fonts-liberation libgtest-dev libgmock-dev libbenchmark-dev)
# To build and run the fuzzer of the rules (fuzz/run).
FUZZ_PACKAGES=(clang libclang-rt-dev)
# To build and run every test, the sanitizer build and the fuzzer, and the linters.
CHECK_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev clang-format "${FUZZ_PACKAGES[@]}"
                xvfb xauth xdotool openbox wmctrl x11-utils imagemagick
                python3 python3-pil python3-pyflakes
                weston mutter kwin-wayland kwin-style-breeze sway dbus-daemon qt6-wayland
                desktop-file-utils appstream dpkg-dev binutils file git lintian man-db ccache shellcheck)
# To make a throwaway signing certificate (win64/test_certificate.sh), sign with it and
# check the signatures (win64/signed_by.sh).
SIGNING_CHECK_PACKAGES=(openssl faketime osslsigncode)
# To cross-build the game for Windows, package and sign it, and play it under Wine.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix mingw-w64-tools dpkg-dev perl nsis zip unzip git gpgv debian-archive-keyring
                  wine wine64 python3 python3-pefile python3-pil "${SIGNING_CHECK_PACKAGES[@]}"
                  xvfb xauth xdotool openbox wmctrl x11-utils xclip imagemagick fonts-liberation fonts-wine bc ccache)
# To build the page for browsers (web/build.sh).
WEB_PACKAGES=(emscripten node-acorn python3)
# To play the page in the machine's own browsers (tests/web/): Chromium, headless, driven
# by Playwright from npm; Firefox ESR, headless, through WebDriver BiDi; WebKitGTK's
# MiniBrowser on a test display, through WebKitWebDriver. npm itself is installed where no
# npm is on the PATH (ensure_npm).
WEB_CHECK_PACKAGES=(chromium firefox-esr webkit2gtk-driver xvfb xauth nodejs python3 ca-certificates)
# To make a root of the other supported Debian release, for its checks and builds, and
# end what runs there (pgrep).
OTHER_RELEASE_PACKAGES=(debootstrap debian-archive-keyring gpgv git tar procps bubblewrap)
# To run the measures of bench/run.
BENCH_PACKAGES=(libbenchmark-dev xvfb xauth xdotool openbox wmctrl x11-utils gnuplot-nox)
# To make a release twice (and once signed), tell where two builds differ and look inside
# what it ships.
RELEASE_CHECK_PACKAGES=(diffoscope-minimal python3-pefile dpkg-dev unzip "${SIGNING_CHECK_PACKAGES[@]}")

# Where each shipped file is made, whichever release the machine runs (in a root of that
# release where it runs the other), so that a commit gives the same files from both:
# the .deb on the older release, whose Depends the newer one satisfies too; Windows on
# the newer, whose Qt 6.8 (a long-term line) draws the Windows 11 style and dark mode,
# and whose own Qt tools its cross build needs.
DEB_RELEASE=bookworm
WINDOWS_RELEASE=trixie
# The page on the newer too: its emscripten makes the smaller page.
WEB_RELEASE=trixie
# The tests run under the sanitizers on one release, the newer, whose compilers see more:
# the same code under the other's finds nothing that this pass does not.
SANITIZER_RELEASE=trixie
# Where what is built outside the tree is kept: Qt for Windows, its source, the roots,
# and (in ccache/) what the checks' builds compiled.
MELDINA_CACHE_DIR=${MELDINA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/meldina}
# The codename of the Debian release this machine runs.
machine_release() { (. /etc/os-release && echo "$VERSION_CODENAME"); }
# The releases the scripts are made and checked for; on any other they stop at once.
SUPPORTED_RELEASES="Debian 12 (bookworm) and Debian 13 (trixie)"
supported_release() {
    local id version
    id=$(. /etc/os-release && echo "${ID:-}")
    version=$(. /etc/os-release && echo "${VERSION_ID:-}")
    if [ "$id" != debian ] || { [ "$version" != 12 ] && [ "$version" != 13 ]; }; then
        echo "This machine runs $(. /etc/os-release && echo "${PRETTY_NAME:-an unknown system}");" \
            "the scripts support $SUPPORTED_RELEASES only." >&2
        return 1
    fi
}

ensure_packages() {
    supported_release || exit 1
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    echo "Installing missing packages: ${missing[*]}"
    # One installation at a time: two scripts may install into one root at once. The
    # lock is flock's, on dpkg's folder, which apt's own locks leave alone. An install
    # that a stopped check cut short is finished first (apt refuses to go on before).
    "${sudo[@]}" flock /var/lib/dpkg sh -c 'apt-get update -qq && dpkg --configure -a &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@"' install "${missing[@]}"
}

# What the machine's /etc holds, a file a line (path, size, time): the scripts change
# nothing there beyond what installing packages does, and the checks compare it.
etc_state() { find /etc -xdev \( -type f -o -type l \) -printf '%p %s %T@\n' 2>/dev/null | LC_ALL=C sort; }

# What is mounted at DIR or below it, in this process's mount table, a mount point a line.
mounts_below() {  # DIR (a whole path)
    # (mountinfo writes a space in a mount point as \040.)
    awk -v dir="$1" '{ gsub(/\\040/, " ", $5) } $5 == dir || index($5, dir "/") == 1 { print $5 }' /proc/self/mountinfo
}

# Removes folders of the cache, of a root or of a root's copy of the tree, never across a
# mount: if anything is still mounted below one, it says what and removes nothing.
remove_tree() {  # DIR...
    local dir mounts rights=()
    ! declare -F as_root >/dev/null || rights=(as_root)
    for dir in "$@"; do
        [ -e "$dir" ] || continue
        dir=$(realpath -e "$dir")
        mounts=$(mounts_below "$dir")
        if [ -n "$mounts" ]; then
            echo "Not removing $dir: something is mounted below it: $mounts" >&2
            return 1
        fi
        "${rights[@]}" rm -rf --one-file-system -- "$dir"
    done
}

# npm, where none is on the PATH: Debian's, unless a Node.js of its own brings one. It
# and node trust the system's certificate authorities too: a machine that reaches the
# registry through an authority of its own has that authority there alone.
ensure_npm() {
    command -v npm >/dev/null || ensure_packages npm
    if [ -z "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f /etc/ssl/certs/ca-certificates.crt ]; then
        export NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt
    fi
}
