#!/usr/bin/env bash
# Runs a script of this working tree on a supported Debian release: right here when the
# machine runs that release, or else in a minimal root of it kept under the build cache.
# The working tree, committed or not, is copied over the root's last copy, whose build
# folders are kept, so that the root builds only what changed; what the script makes is
# found there afterwards (--tree). The root installs what the script needs as its
# package list grows. With --fresh, the root's copy is one of its own for the script's
# folder (win64, web, packaging...), made afresh from the tree's tracked files alone (for
# releases, whose builds start from nothing, side by side). With --again, in the copy
# that the last --fresh run for the script's folder left, its build folders kept and
# its files the commit's again: what that build compiled is not compiled again (a
# release signed after it was made).
#   in_release.sh [--fresh|--again] RELEASE|other SCRIPT [ARGS...]  runs SCRIPT (a path in the tree)
#   in_release.sh --tree RELEASE|other                      prints where the tree is
#   in_release.sh --tree --fresh RELEASE|other SCRIPT       and where SCRIPT's fresh one is
#   in_release.sh --root RELEASE|other                       makes the root, unless made
# Into a root pass SOURCE_DATE_EPOCH, TZ, faketime's settings, the signing certificate
# and key (MELDINA_SIGN_CERT, MELDINA_SIGN_KEY, copied in) and, without --fresh or --again,
# MELDINA_COMPILE_CACHE (as the root's own). Scripts may run in one root at once, each
# in a copy of the tree of its own (the checks' one, or a fresh one for its folder); one
# that wants a copy in use waits for it. An INT or TERM ends the script and all it runs
# in the root at once; see scripts/debian_root.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
supported_release || exit 1
machine=$(machine_release)
where_only=false fresh=false again=false root_only=false
if [ "$1" = --tree ]; then
    where_only=true
    shift
elif [ "$1" = --root ]; then
    root_only=true
    shift
fi
if [ "$1" = --fresh ]; then
    fresh=true
    shift
elif [ "$1" = --again ]; then
    fresh=true again=true
    shift
fi
release=$1
shift
case "$release" in
other) [ "$machine" = bookworm ] && release=trixie || release=bookworm ;;
bookworm | trixie) ;;
*) echo "in_release: $release is not a supported release ($SUPPORTED_RELEASES)" >&2; exit 1 ;;
esac
root=$MELDINA_CACHE_DIR/roots/$release
tree=/meldina
! $fresh || tree=/srv/meldina-release-${1%%/*}
if $where_only; then
    [ "$release" = "$machine" ] && echo "$PWD" || echo "$root$tree"
    exit 0
fi
if [ "$release" = "$machine" ]; then
    $root_only || exec "./$1" "${@:2}"
    exit 0
fi

ensure_packages "${OTHER_RELEASE_PACKAGES[@]}"
source scripts/debian_root.sh
trap leave_roots EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
make_root "$release" "$root"
! $root_only || exit 0
copy=$root$tree
# One script at a time in a copy of the tree: a second one waits for the first.
exec {copy_lock}>>"$copy.lock"
if ! flock -n "$copy_lock"; then
    echo "in_release: waiting for another script in $copy..." >&2
    flock "$copy_lock"
fi
in_copy() { as_root git -c safe.directory='*' -C "$copy" "$@"; }
copy_of_head() {
    # A script killed in here may have left git's locks behind, or a copy half made.
    as_root rm -f "$copy"/.git/{index,HEAD,config,shallow}.lock
    { [ -d "$copy/.git" ] || as_root git -c safe.directory='*' clone -q "$PWD" "$copy"; } &&
        in_copy fetch -q "$PWD" HEAD && in_copy reset -q --hard FETCH_HEAD && in_copy clean -q -fdx -e /build
}
! $fresh || $again || remove_tree "$copy"
copy_of_head 2>/dev/null || { remove_tree "$copy" && copy_of_head; }
# The tree's changes too, and for checks its new files; not for --fresh, whose builds
# are made from what the commit holds (a release's signing key may lie in the tree).
untracked=(--others --exclude-standard)
! $fresh || untracked=()
git ls-files -z --cached "${untracked[@]}" |
    as_root tar --null --ignore-failed-read -T - -cf - 2>/dev/null | as_root tar -xf - -C "$copy"

passed=()
# (faketime's clock too, where the root has faketime: the release check moves the clock.
# With it the shared memory that faketime made, which the root sees in the machine's
# /dev/shm: without it, every process in the root would make its own and leave it there.)
for name in SOURCE_DATE_EPOCH TZ FAKETIME FAKETIME_SHARED NO_FAKE_STAT LD_PRELOAD; do
    [ -z "${!name:-}" ] || passed+=("$name=${!name}")
done
# A check's builds compile through the root's own compile cache (its home is /root);
# builds from nothing through none.
$fresh || [ -z "${MELDINA_COMPILE_CACHE:-}" ] || passed+=("MELDINA_COMPILE_CACHE=/root/.cache/meldina/ccache")
inputs=/tmp/meldina-inputs-$$
remove_tree "$root$inputs"
for name in MELDINA_SIGN_CERT MELDINA_SIGN_KEY; do
    [ -n "${!name:-}" ] || continue
    as_root install -D -m 600 "${!name}" "$root$inputs/$name"
    passed+=("$name=$inputs/$name")
done
# The machine's certificate authorities, for what fetches over TLS in the root (npm): a
# machine that reaches a registry through an authority of its own has it only there.
if [ -f /etc/ssl/certs/ca-certificates.crt ]; then
    as_root install -D -m 644 /etc/ssl/certs/ca-certificates.crt "$root$inputs/ca-certificates.crt"
    passed+=("NODE_EXTRA_CA_CERTS=$inputs/ca-certificates.crt")
fi
status=0
in_root "$root" env "${passed[@]}" sh -c "cd $tree && exec \"\$@\"" run "./$1" "${@:2}" || status=$?
remove_tree "$root$inputs"
exit "$status"
