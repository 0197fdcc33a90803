#!/usr/bin/env bash
# Fetches Debian's own qt6-base source package into a folder, through a private APT
# setup of its own (sources, lists and cache under the build cache) that trusts Debian's
# archive keyring alone. Nothing on the machine is written: /etc/apt stays as it is.
#   fetch_qt_source.sh VERSION DEST APT_DIR
#   fetch_qt_source.sh --sources [ETC_APT]   prints the deb-src lines it would use, for
#                                            the machine's APT entries or those in ETC_APT
# Takes the archives and suites that the machine's own deb entries name, keeping only
# those whose Release file Debian's keyring verifies: a third-party repository on the
# machine is passed over, whatever its address says.
set -euo pipefail
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
source "$(dirname "$0")/../scripts/packages.sh"
etc_apt=/etc/apt

machine_entries() {
    # One-line style: "deb [options] URI suite components".
    # (Either file may be missing.)
    { cat "$etc_apt/sources.list" "$etc_apt"/sources.list.d/*.list 2>/dev/null || true; } |
        sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\)[[:space:]]\+\([^[:space:]]\+\)[[:space:]]\+\(.*\)$/\2|\3|\4/p'
    # deb822 style: stanzas with Types, URIs, Suites and Components.
    local file
    for file in "$etc_apt"/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk 'function flush(  n, s, m, u, i, j) {
                 if (types ~ /(^| )deb( |$)/) {
                     n = split(suites, s, " "); m = split(uris, u, " ")
                     for (j = 1; j <= m; j++) for (i = 1; i <= n; i++) print u[j] "|" s[i] "|" comps }
                 types = uris = suites = comps = "" }
             /^[[:space:]]*$/ { flush(); next }
             /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
             /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
             /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
             /^Components:/ { sub(/^Components:[[:space:]]*/, ""); comps = $0 }
             END { flush() }' "$file"
    done
}

# True when the suite's InRelease at that archive carries a signature of Debian's keyring.
signed_by_debian() {
    local uri=$1 suite=$2 release
    release=$(mktemp)
    if /usr/lib/apt/apt-helper download-file "${uri%/}/dists/$suite/InRelease" "$release" \
            </dev/null >/dev/null 2>&1 &&
        gpgv --keyring "$keyring" "$release" >/dev/null 2>&1; then
        rm -f "$release"
        return 0
    fi
    rm -f "$release"
    return 1
}

debian_sources() {
    local uri suite components
    while IFS='|' read -r uri suite components; do
        if signed_by_debian "$uri" "$suite"; then
            echo "deb-src [signed-by=$keyring] $uri $suite $components"
        else
            echo "Passing over $uri $suite: not an archive signed with Debian's keyring." >&2
        fi
    done < <(machine_entries | sort -u)
}

if [ "${1:-}" = --sources ]; then
    etc_apt=${2:-/etc/apt}
    debian_sources
    exit 0
fi
version=$1 dest=$2 apt_dir=$3
remove_tree "$apt_dir" && mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" \
    "$apt_dir/parts" "$apt_dir/trusted.d"
sources=$apt_dir/sources.list
debian_sources >"$sources"
if [ ! -s "$sources" ]; then
    echo "None of the machine's APT entries is a Debian archive; Qt's source cannot be fetched." >&2
    exit 1
fi

apt_options=(
    -o "Dir::Etc::SourceList=$sources" -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::Etc::Trusted=$apt_dir/trusted.gpg" -o "Dir::Etc::TrustedParts=$apt_dir/trusted.d"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
    # The private folders belong to whoever runs this; APT's sandbox user could not write them.
    -o "APT::Sandbox::User=$(id -un)"
)
echo "Fetching Debian's qt6-base $version source package (private APT lists in $apt_dir)..." >&2
apt-get "${apt_options[@]}" update -qq >&2
mkdir -p "$dest"
(cd "$dest" && apt-get "${apt_options[@]}" source -qq "qt6-base=$version" >&2)
