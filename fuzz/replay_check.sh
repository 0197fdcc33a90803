#!/usr/bin/env bash
# Replays each input twice, a moment apart, and compares every window operation that the
# two plays made: a finding must replay the same whatever the time of day.
#   replay_check.sh FUZZ_TARGET INPUT...
set -euo pipefail
target=$1
shift
traces=$(mktemp -d)
trap 'rm -rf "$traces"' EXIT
for input in "$@"; do
    for run in 1 2; do
        MELDINA_FUZZ_TRACE="$traces/$run" "$target" "$input" >"$traces/log" 2>&1 || {
            cat "$traces/log"
            echo "fuzz replay: $input failed"
            exit 1
        }
        sleep 0.05  # another time of day for the second play
    done
    [ -s "$traces/1" ] || { echo "fuzz replay: $input left no trace"; exit 1; }
    if ! cmp -s "$traces/1" "$traces/2"; then
        diff "$traces/1" "$traces/2" | head -n 20
        echo "fuzz replay: $input played differently the second time"
        exit 1
    fi
    echo "fuzz replay: $(basename "$input") plays the same twice ($(wc -l <"$traces/1") window operations)"
done
