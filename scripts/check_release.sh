#!/usr/bin/env bash
# Makes the release twice from the last commit, in two fresh clones: the second later
# (three days ahead, through faketime), under another umask and time zone. The two must
# agree bit for bit (on a difference diffoscope tells where), every file that carries a
# version must carry the project's, no shipped file may name a folder of the builder's
# nor hold the time of a build, SHA256SUMS must verify, the .deb must install and start
# on the releases it is meant for, no file under /etc may have changed, and faketime
# must leave nothing behind. The first build is then signed, as docs/releases.md shows,
# with a throwaway certificate, from what it compiled: its Windows files must carry
# the signature and hold the unsigned build's files but the program, and the others
# must be the unsigned build's.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8
work=$(mktemp -d)
deb_installs=""
end() {
    [ -z "$deb_installs" ] || { kill "$deb_installs"; wait "$deb_installs"; } 2>/dev/null || true
    rm -rf "$work"
}
trap end EXIT
source scripts/packages.sh
source scripts/doc_commands.sh
etc_state >"$work/etc-before"
# What faketime shares between the processes it runs: it must go with them.
faketime_objects() { find /dev/shm -maxdepth 1 -name '*faketime*' | sort; }
faketime_objects >"$work/faketime-before"

# The signed release in CLONE's dist/ (its output in LOG): it says so, its Windows
# program and installer carry an intact signature by its certificate, its zip holds the
# unsigned one's files (in UNSIGNED) alike but the program, its other files are the
# unsigned release's, its sums verify, and its key was not copied into a root.
check_signed_release() {  # CLONE LOG UNSIGNED VERSION
    local clone=$1 log=$2 first=$3 version=$4 status=0 file copies differing
    if grep -q 'are signed with cert.pem' "$log"; then
        echo "ok:   the signed release says it is signed"
    else
        echo "FAIL: the signed release does not say it is signed"
        status=1
    fi
    unzip -p "$clone/dist/meldina-$version-win64.zip" "meldina-$version-win64/meldina.exe" >"$clone/meldina.exe"
    for file in "$clone/meldina.exe" "$clone/dist/meldina-$version-win64-setup.exe"; do
        if win64/signed_by.sh "$clone/cert.pem" "$file"; then
            echo "ok:   signed release: ${file##*/} carries an intact signature by the certificate"
        else
            echo "FAIL: signed release: ${file##*/} carries no intact signature by the certificate"
            status=1
        fi
    done
    mkdir "$clone/zips"
    unzip -q "$clone/dist/meldina-$version-win64.zip" -d "$clone/zips/signed"
    unzip -q "$first/meldina-$version-win64.zip" -d "$clone/zips/unsigned"
    differing=$(diff -rq "$clone/zips/signed" "$clone/zips/unsigned" 2>&1 | sed "s|$clone/zips/||g" || true)
    if [ "$differing" = "Files signed/meldina-$version-win64/meldina.exe and unsigned/meldina-$version-win64/meldina.exe differ" ]; then
        echo "ok:   signed release: its zip holds the unsigned one's files, only the program differing"
    else
        echo "FAIL: signed release: its zip and the unsigned one's differ thus: ${differing:-not at all}"
        status=1
    fi
    if (cd "$clone/dist" && bash -c "$verify_sums" >/dev/null); then
        echo "ok:   signed release: SHA256SUMS verifies"
    else
        echo "FAIL: signed release: SHA256SUMS does not verify"
        status=1
    fi
    for file in "meldina-$version.tar.gz" "meldina_${version}_amd64.deb" "meldina-$version-web.zip"; do
        if cmp -s "$clone/dist/$file" "$first/$file"; then
            echo "ok:   signed release: $file is the unsigned one's"
        else
            echo "FAIL: signed release: $file differs from the unsigned one's"
            status=1
        fi
    done
    copies=$(find "$MELDINA_CACHE_DIR/roots" -maxdepth 4 -path '*/srv/meldina-release-*/key.pem' 2>/dev/null || true)
    if [ -z "$copies" ]; then
        echo "ok:   the signing key was not copied into a root"
    else
        echo "FAIL: the signing key was copied into a root: $copies"
        status=1
    fi
    return "$status"
}

# Each step says when it starts, where the time goes.
step() { echo "release: $* (at ${SECONDS} s)"; }
# The commands as docs/releases.md shows them.
release=$(doc_command docs/releases.md '\./release')
signed_release=$(doc_command docs/releases.md 'MELDINA_SIGN_CERT=cert\.pem MELDINA_SIGN_KEY=key\.pem \./release --sign')
verify_sums=$(doc_command docs/releases.md 'sha256sum -c SHA256SUMS')
git clone -q . "$work/first"
git clone -q . "$work/second"
step "first build, in $work/first"
(cd "$work/first" && bash -c "$release") >"$work/first.log" 2>&1 || { tail -n 40 "$work/first.log"; exit 1; }
version=$(sed -n 's/^project(meldina VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# The unsigned release as made, before it is signed.
unsigned=$work/first/unsigned
cp -a "$work/first/dist" "$unsigned"
# Its .deb goes into fresh roots of both releases meanwhile: mostly apt's downloads,
# which the builds below need not wait for.
scripts/check_deb_installs.sh "$unsigned/meldina_${version}_amd64.deb" >"$work/deb-installs.log" 2>&1 &
deb_installs=$!
# Signed, as the docs show, with a throwaway certificate and key in the clone; before
# the second build, which makes its Windows files in the folder the first one's are
# signed from.
win64/test_certificate.sh "$work/first"
step "the first build signed, in $work/first"
(cd "$work/first" && bash -c "$signed_release") >"$work/signed.log" 2>&1 ||
    { tail -n 40 "$work/signed.log"; exit 1; }
step "second build, in $work/second, three days later, umask 077, TZ=Pacific/Auckland"
# faketime moves the clock only: by default it would also move the times that stat()
# reports for files, which the build copies into the archives from the files themselves.
(cd "$work/second" && umask 077 && TZ=Pacific/Auckland NO_FAKE_STAT=1 faketime -f '+3d' bash -c "$release") \
    >"$work/second.log" 2>&1 ||
    { tail -n 40 "$work/second.log"; exit 1; }

step "the builds made"
failures=0
for file in $(cd "$unsigned" && ls); do
    first=$unsigned/$file second=$work/second/dist/$file
    if cmp -s "$first" "$second"; then
        echo "ok:   $file is the same, bit for bit ($(sha256sum <"$first" | cut -c1-16)…)"
    else
        echo "FAIL: $file differs between the two builds:"
        diffoscope --text - "$first" "$second" 2>&1 | head -n 60 || true
        failures=$((failures + 1))
    fi
done
if (cd "$unsigned" && bash -c "$verify_sums" >/dev/null); then
    echo "ok:   SHA256SUMS verifies, as the docs check it"
else
    echo "FAIL: SHA256SUMS does not verify"
    failures=$((failures + 1))
fi
/usr/bin/python3 scripts/check_versions.py "$unsigned" "$version" || failures=$((failures + 1))
# The builder's home, cache and clones here, and in a root the home and the tree's copy
# (scripts/in_release.sh); and the times of builds, where only the commit's may be.
/usr/bin/python3 scripts/check_builder_traces.py "$unsigned" "$(git log -1 --format=%ct)" "$HOME" \
    "$MELDINA_CACHE_DIR" "$PWD" "$work/first" "$work/second" \
    /root /srv/meldina-release-{packaging,win64,web} || failures=$((failures + 1))
status=0
wait "$deb_installs" || status=$?
deb_installs=""
cat "$work/deb-installs.log"
[ "$status" -eq 0 ] || failures=$((failures + 1))
if grep -q 'NOT signed' "$work/first.log"; then
    echo "ok:   without a certificate the release says it is not signed"
else
    echo "FAIL: the unsigned release does not say so"
    failures=$((failures + 1))
fi
check_signed_release "$work/first" "$work/signed.log" "$unsigned" "$version" || failures=$((failures + 1))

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
if [ "$failures" -eq 0 ]; then
    echo "release: all checks passed"
else
    echo "release: $failures checks failed"
    exit 1
fi
