# Minimal roots of Debian releases for the checks, made with debootstrap from the Debian
# archive that the machine's own APT entries name, kept under the build cache. Nothing
# is written under the machine's /etc. Needs root rights, or sudo. Sourced, after
# scripts/packages.sh, by the scripts that use such roots.
#
# Whatever runs in a root runs in a mount namespace and a PID namespace of its own: the
# /proc, /sys, /dev (with /dev/pts and /dev/shm) and X socket it sees are mounted there
# alone, never in the machine's mount table, and when its first process ends, however
# it ends (KILL included), the kernel drops those mounts and ends every process left in
# it. So no two scripts in one root share anything but its files, and removing the
# cache is safe at any time.
#   make_root RELEASE DIR          makes DIR a minimal root of RELEASE, unless it is one
#   in_root [--x11] DIR COMMAND... runs COMMAND in DIR with a clean environment (and the
#                                  machine's X socket, with --x11)
#   leave_roots [PID...]           ends at once what in_root runs, in this script or
#                                  under the given background jobs; call it on exit
#   as_root COMMAND...             runs COMMAND with root rights

if [ "$(id -u)" -eq 0 ]; then
    root_rights=()
elif sudo -n true 2>/dev/null; then
    root_rights=(sudo)
else
    echo "Roots of other Debian releases need root rights or sudo, which this user has not." >&2
    exit 1
fi
as_root() { "${root_rights[@]}" "$@"; }
# shellcheck disable=SC2034  # read by the scripts that source this
roots_cache=$MELDINA_CACHE_DIR/roots

# The Debian archive of the machine's own entries (the one Debian's keyring signs).
debian_archive() {
    "$(dirname "${BASH_SOURCE[0]}")/../win64/fetch_qt_source.sh" --sources 2>/dev/null |
        awk -v codename="$(machine_release)" '$4 == codename {print $3; exit}' | grep .
}

# A command in namespaces of its own, which die with it (bubblewrap, as root, with
# root's rights): a mount namespace whose mounts the machine never sees, and a PID
# namespace whose first process takes every other one with it. If the process that
# started it dies, so does the command.
namespaces=(bwrap --unshare-pid --die-with-parent --cap-add ALL)

make_root() {  # RELEASE DIR
    [ -x "$2/usr/bin/apt-get" ] && return 0
    mkdir -p "$(dirname "$2")"
    (
        flock -x 9
        [ -x "$2/usr/bin/apt-get" ] && exit 0
        debootstrap_root "$@"
    ) 9>>"$2.lock"
}
debootstrap_root() {  # RELEASE DIR
    local release=$1 dir=$2 mirror
    mirror=$(debian_archive) || { echo "No Debian archive among this machine's APT entries." >&2; return 1; }
    echo "Making a minimal root of Debian $release from $mirror (once; kept in $dir)"
    # A root half made by a script that was killed is made afresh.
    remove_tree "$dir.new" || return 1
    # debootstrap mounts /proc and /sys into the root it makes: in namespaces of its own.
    as_root "${namespaces[@]}" --dev-bind / / --proc /proc debootstrap --variant=minbase --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
        "$release" "$dir.new" "$mirror" >"$dir.log" 2>&1 || { tail -n 20 "$dir.log" >&2; return 1; }
    as_root mv "$dir.new" "$dir"
}

root_runs=()
in_root() {  # [--x11] DIR COMMAND...
    local x11=() status=0 run
    if [ "$1" = --x11 ]; then
        x11=(--bind /tmp/.X11-unix /tmp/.X11-unix)
        shift
    fi
    # The root's own name service settings, for apt inside it.
    as_root cp /etc/resolv.conf "$1/etc/resolv.conf"
    # In the background, so that an INT or TERM to this script is handled at once (bash
    # handles a trapped signal only once its foreground command has ended); its input
    # stays this script's, and INT and QUIT are not ignored in it as they would be in a
    # background job. Started straight from this shell, whose death it dies with. The
    # root is a mount of its own, as a machine's / is: a script in it may then make
    # namespaces of its own too. It keeps device access (--dev-bind), as a machine's / does:
    # debootstrap in it makes device nodes in the root it makes, and refuses a nodev mount.
    "${root_rights[@]}" env --default-signal=INT,QUIT "${namespaces[@]}" --dev-bind "$1" / --proc /proc \
        --bind /sys /sys --dev-bind /dev /dev "${x11[@]}" \
        env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root TERM=dumb LC_ALL=C.UTF-8 "${@:2}" <&0 &
    run=$!
    root_runs+=("$run")
    wait "$run" || status=$?
    unset 'root_runs[-1]'
    return "$status"
}

# Ends the commands in roots at once: killing the namespaces' first processes takes the
# rest with them. Given PIDs (background jobs that called in_root), their descendants.
leave_roots() {  # [PID...]
    local pid pids=()
    for pid in "${root_runs[@]}" "$@"; do
        [ -n "$pid" ] || continue
        pids+=("$pid")
        mapfile -t -O "${#pids[@]}" pids < <(process_descendants "$pid")
    done
    [ ${#pids[@]} -eq 0 ] || as_root kill -KILL "${pids[@]}" 2>/dev/null || true
    root_runs=()
}
process_descendants() {  # PID
    local child
    for child in $(pgrep -P "$1"); do
        echo "$child"
        process_descendants "$child"
    done
}
