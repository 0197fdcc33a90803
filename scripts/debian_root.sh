# Minimal roots of Debian releases for the checks, made with debootstrap from the Debian
# archive that the machine's own APT entries name, kept under the build cache. Nothing
# is written under the machine's /etc; what is mounted into a root is unmounted, and
# what runs in it is ended by leave_roots, which the script runs when it ends, however
# it ends. Needs root rights, or sudo. Sourced, after scripts/packages.sh, by the scripts
# that use such roots.
#   make_root RELEASE DIR     makes DIR a minimal root of RELEASE, unless it is one
#   enter_root DIR            mounts /proc, /sys and /dev into DIR
#   leave_roots               ends what runs in the roots entered and unmounts it all
#   in_root DIR COMMAND...    runs COMMAND in DIR, with a clean environment
#   as_root COMMAND...        runs COMMAND with root rights

if [ "$(id -u)" -eq 0 ]; then
    as_root() { "$@"; }
elif sudo -n true 2>/dev/null; then
    as_root() { sudo "$@"; }
else
    echo "Roots of other Debian releases need root rights or sudo, which this user has not." >&2
    exit 1
fi
roots_cache=$MELDINA_CACHE_DIR/roots


# The Debian archive of the machine's own entries (the one Debian's keyring signs).
debian_archive() {
    "$(dirname "${BASH_SOURCE[0]}")/../win64/fetch_qt_source.sh" --sources 2>/dev/null |
        awk -v codename="$(machine_release)" '$4 == codename {print $3; exit}' | grep .
}

make_root() {
    local release=$1 dir=$2 mirror
    [ -x "$dir/usr/bin/apt-get" ] && return 0
    mirror=$(debian_archive) || { echo "No Debian archive among this machine's APT entries." >&2; return 1; }
    echo "Making a minimal root of Debian $release from $mirror (once; kept in $dir)"
    as_root rm -rf "$dir.new"
    mkdir -p "$(dirname "$dir")"
    as_root debootstrap --variant=minbase --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
        "$release" "$dir.new" "$mirror" >"$dir.log" 2>&1 || { tail -n 20 "$dir.log" >&2; return 1; }
    as_root mv "$dir.new" "$dir"
}

entered_roots=()
root_mounts=()
leave_roots() {
    local pid dir i
    # Whatever still runs in a root goes first, then what was mounted.
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        for dir in "${entered_roots[@]}"; do
            [ "$(as_root readlink "/proc/$pid/root" 2>/dev/null)" != "$dir" ] || as_root kill -9 "$pid" 2>/dev/null || true
        done
    done
    for ((i = ${#root_mounts[@]} - 1; i >= 0; i--)); do
        as_root umount -R "${root_mounts[i]}" 2>/dev/null || as_root umount -R -l "${root_mounts[i]}" || true
    done
    root_mounts=()
    entered_roots=()
}

mount_in_root() {  # DIR WHERE mount-arguments...
    local target=$1/$2
    shift 2
    as_root mkdir -p "$target"
    as_root mount "$@" "$target"
    root_mounts+=("$target")
    # What is unmounted in the root must not be unmounted on the machine too.
    as_root mount --make-rslave "$target"
}
enter_root() {
    entered_roots+=("$(cd "$1" && pwd -P)")
    # The root's own name service settings, for apt inside it.
    as_root cp /etc/resolv.conf "$1/etc/resolv.conf"
    mount_in_root "$1" proc -t proc proc
    mount_in_root "$1" sys --rbind /sys
    mount_in_root "$1" dev --rbind /dev
}
in_root() {
    local dir=$1
    shift
    as_root chroot "$dir" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root TERM=dumb LC_ALL=C.UTF-8 "$@"
}
