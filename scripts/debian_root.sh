# Minimal roots of Debian releases for the checks, made with debootstrap from the Debian
# archive that the machine's own APT entries name, kept under the build cache. Nothing
# is written under the machine's /etc; what is mounted into a root is unmounted, and
# what runs in it is ended by leave_roots, which the script runs when it ends, however
# it ends. Needs root rights, or sudo. Sourced, after scripts/packages.sh, by the scripts
# that use such roots.
#   make_root RELEASE DIR     makes DIR a minimal root of RELEASE, unless it is one
#   enter_root DIR            mounts /proc, /sys and /dev into DIR, unless mounted
#   leave_roots               leaves the roots entered: the last one out ends what
#                             runs in a root and unmounts it all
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
    [ -x "$2/usr/bin/apt-get" ] || locked "$2" debootstrap_root "$@"
}
debootstrap_root() {  # RELEASE DIR (made by another script meanwhile, or not)
    local release=$1 dir=$2 mirror
    [ -x "$dir/usr/bin/apt-get" ] && return 0
    mirror=$(debian_archive) || { echo "No Debian archive among this machine's APT entries." >&2; return 1; }
    echo "Making a minimal root of Debian $release from $mirror (once; kept in $dir)"
    as_root rm -rf "$dir.new" || return 1
    as_root debootstrap --variant=minbase --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
        "$release" "$dir.new" "$mirror" >"$dir.log" 2>&1 || { tail -n 20 "$dir.log" >&2; return 1; }
    as_root mv "$dir.new" "$dir"
}

# More than one script may be in a root at a time (./check builds Qt for Windows in the
# root where the other release's checks run): DIR.users lists the scripts in DIR (their
# process ids and start times, which a later process reusing the id does not share),
# changed under DIR.lock. The first one in mounts; the last one out, or the first one
# in after a script that ended without leaving, ends what still runs there and unmounts.
locked() {  # DIR COMMAND...: runs COMMAND holding DIR.lock
    local lock status=0
    mkdir -p "$(dirname "$1")"
    exec {lock}>>"$1.lock"
    flock -x "$lock"
    "${@:2}" || status=$?
    exec {lock}>&-
    return "$status"
}
started() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f20; }
me_in_root="$$:$(started $$)"
users_left() {  # DIR: drops the scripts that have ended; fails when none is left
    local user kept=()
    while read -r user; do
        [ "$user" = "$me_in_root" ] || [ "${user#*:}" != "$(started "${user%%:*}")" ] || kept+=("$user")
    done < <(cat "$1.users" 2>/dev/null)
    printf '%s\n' "${kept[@]}" | grep . >"$1.users"
}
# (These run under locked, where a failing command does not end the script: they say
# how they went.)
join_root() {  # DIR
    users_left "$1" || { clear_root "$1" && mount_root "$1"; } || return 1
    echo "$me_in_root" >>"$1.users"
}
quit_root() {  # DIR
    users_left "$1" || clear_root "$1"
}
mount_root() {  # DIR
    # The root's own name service settings, for apt inside it.
    as_root cp /etc/resolv.conf "$1/etc/resolv.conf" &&
        mount_in_root "$1" proc -t proc proc &&
        mount_in_root "$1" sys --rbind /sys &&
        mount_in_root "$1" dev --rbind /dev
}
clear_root() {  # DIR: ends what runs in DIR, then unmounts all that is mounted in it
    local pid target id
    # A process's root is told by its device and inode: by name, a root made under the
    # same path inside another root (a check run in a root) would pass for this one.
    id=$(stat -c %d:%i "$1")
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        [ "$(as_root stat -L -c %d:%i "/proc/$pid/root" 2>/dev/null)" != "$id" ] || as_root kill -9 "$pid" 2>/dev/null || true
    done
    for target in $(awk -v dir="$1" 'index($2, dir "/") == 1 {print $2}' /proc/self/mounts | sort -r); do
        as_root umount -R "$target" 2>/dev/null || as_root umount -R -l "$target" 2>/dev/null || true
    done
}
mount_in_root() {  # DIR WHERE mount-arguments...
    local target=$1/$2
    shift 2
    # What is unmounted in the root must not be unmounted on the machine too.
    as_root mkdir -p "$target" && as_root mount "$@" "$target" && as_root mount --make-rslave "$target"
}
entered_roots=()
enter_root() {
    local dir
    dir=$(cd "$1" && pwd -P)
    locked "$dir" join_root "$dir"
    entered_roots+=("$dir")
}
leave_roots() {
    local dir
    for dir in "${entered_roots[@]}"; do
        locked "$dir" quit_root "$dir"
    done
    entered_roots=()
}
in_root() {
    local dir=$1
    shift
    as_root chroot "$dir" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root TERM=dumb LC_ALL=C.UTF-8 "$@"
}
