#!/usr/bin/env bash
# Makes the release twice from the last commit, in two fresh clones: the second later
# (three days ahead, through faketime), under another umask and time zone. The two must
# agree bit for bit (on a difference diffoscope tells where), every file that carries a
# version must carry the project's, no shipped file may name a folder of the builder's
# nor hold the time of a build, SHA256SUMS must verify, the .deb must install and start
# on the releases it is meant for, no file under /etc may have changed, and faketime
# must leave nothing behind.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source scripts/packages.sh
etc_state >"$work/etc-before"
# What faketime shares between the processes it runs: it must go with them.
faketime_objects() { find /dev/shm -maxdepth 1 -name '*faketime*' | sort; }
faketime_objects >"$work/faketime-before"

git clone -q . "$work/first"
git clone -q . "$work/second"
echo "release: first build, in $work/first"
(cd "$work/first" && ./release) >"$work/first.log" 2>&1 || { tail -n 40 "$work/first.log"; exit 1; }
echo "release: second build, in $work/second, three days later, umask 077, TZ=Pacific/Auckland"
# faketime moves the clock only: by default it would also move the times that stat()
# reports for files, which the build copies into the archives from the files themselves.
(cd "$work/second" && umask 077 && TZ=Pacific/Auckland NO_FAKE_STAT=1 faketime -f '+3d' ./release) \
    >"$work/second.log" 2>&1 ||
    { tail -n 40 "$work/second.log"; exit 1; }

failures=0
version=$(sed -n 's/^project(meldina VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
for file in $(cd "$work/first/dist" && ls); do
    first=$work/first/dist/$file second=$work/second/dist/$file
    if cmp -s "$first" "$second"; then
        echo "ok:   $file is the same, bit for bit ($(sha256sum <"$first" | cut -c1-16)…)"
    else
        echo "FAIL: $file differs between the two builds:"
        diffoscope --text - "$first" "$second" 2>&1 | head -n 60 || true
        failures=$((failures + 1))
    fi
done
(cd "$work/first/dist" && sha256sum --quiet -c SHA256SUMS) && echo "ok:   SHA256SUMS verifies" ||
    { echo "FAIL: SHA256SUMS does not verify"; failures=$((failures + 1)); }
/usr/bin/python3 scripts/check_versions.py "$work/first/dist" "$version" || failures=$((failures + 1))
# The builder's home, cache and clones here, and in a root the home and the tree's copy
# (scripts/in_release.sh); and the times of builds, where only the commit's may be.
/usr/bin/python3 scripts/check_builder_traces.py "$work/first/dist" "$(git log -1 --format=%ct)" "$HOME" \
    "$MELDINA_CACHE_DIR" "$PWD" "$work/first" "$work/second" \
    /root /srv/meldina-release || failures=$((failures + 1))
scripts/check_deb_installs.sh "$work/first/dist/meldina_${version}_amd64.deb" || failures=$((failures + 1))
grep -q 'NOT signed' "$work/first.log" && echo "ok:   without a certificate the release says it is not signed" ||
    { echo "FAIL: the unsigned release does not say so"; failures=$((failures + 1)); }

etc_state >"$work/etc-after"
if diff "$work/etc-before" "$work/etc-after" >"$work/etc-diff"; then
    echo "ok:   no file under /etc changed"
else
    echo "FAIL: files under /etc changed:"
    cat "$work/etc-diff"
    failures=$((failures + 1))
fi
left=$(faketime_objects | comm -13 "$work/faketime-before" -)
if [ -z "$left" ]; then
    echo "ok:   faketime left nothing in /dev/shm"
else
    echo "FAIL: faketime left these in /dev/shm:"
    echo "$left"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "release: all checks passed" || { echo "release: $failures checks failed"; exit 1; }
