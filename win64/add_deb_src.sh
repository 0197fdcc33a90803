#!/usr/bin/env bash
# Adds deb-src entries for the Debian archives and suites that the machine's deb
# entries already use, so that apt-get can fetch Debian's own source packages.
# Writes one file, /etc/apt/sources.list.d/meldina-deb-src.sources, and nothing else.
set -euo pipefail
target=/etc/apt/sources.list.d/meldina-deb-src.sources
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi

entries=$(
    # One-line style: "deb [options] URI suite components".
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*debian[^[:space:]]*\)[[:space:]]\+\([^[:space:]]\+\)[[:space:]]\+\(.*\)$/\2|\3|\4/p'
    # deb822 style: stanzas with Types, URIs, Suites and Components.
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk 'function flush() { if (types ~ /(^| )deb( |$)/ && uris ~ /debian/) {
                 n = split(suites, s, " "); for (i = 1; i <= n; i++) print uris "|" s[i] "|" comps }
                 types = uris = suites = comps = "" }
             /^[[:space:]]*$/ { flush(); next }
             /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
             /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
             /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
             /^Components:/ { sub(/^Components:[[:space:]]*/, ""); comps = $0 }
             END { flush() }' "$file"
    done
)
if [ -z "$entries" ]; then
    echo "No Debian deb entries found to mirror as deb-src; add one by hand." >&2
    exit 1
fi

echo "Adding deb-src entries for the machine's own Debian archives in $target:" >&2
{
    echo "# Added by meldina's Windows build: Debian's source packages for the same archives."
    echo "$entries" | sort -u | while IFS='|' read -r uri suite components; do
        printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n' \
            "$uri" "$suite" "$components"
    done
} | "${sudo[@]}" tee "$target" >&2
"${sudo[@]}" apt-get update -qq
