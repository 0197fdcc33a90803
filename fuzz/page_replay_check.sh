#!/usr/bin/env bash
# Replays each input through the desktop's build and through the page's (built by
# web/build.sh, run under Node) and compares every window operation the two plays made,
# floating point included: the page plays by the desktop's rules, to the last bit.
#   page_replay_check.sh NATIVE_REPLAY INPUT...
set -euo pipefail
native=$(realpath "$1")
shift
cd "$(dirname "$0")/.."
traces=$(mktemp -d)
trap 'rm -rf "$traces"' EXIT
site=$(web/build.sh 2>"$traces/build.log" | tail -n 1) || { cat "$traces/build.log"; exit 1; }
page=${site%/web/site}/fuzz/rules_replay.js
for input in "$@"; do
    "$native" "$input" >"$traces/desktop" || { echo "page replay: $input failed on the desktop"; exit 1; }
    node "$page" "$input" >"$traces/page" || { echo "page replay: $input failed in the page's build"; exit 1; }
    [ -s "$traces/desktop" ] || { echo "page replay: $input left no trace"; exit 1; }
    if ! cmp -s "$traces/desktop" "$traces/page"; then
        diff "$traces/desktop" "$traces/page" | head -n 20 || true  # the first differences
        echo "page replay: $input plays differently in the page's build"
        exit 1
    fi
    echo "page replay: $(basename "$input") plays the same in both builds ($(wc -l <"$traces/page") window operations)"
done
