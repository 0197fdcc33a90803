#!/usr/bin/env bash
# Runs the fuzzer of the rules, as one job, on a copy of the seed corpus for
# MELDINA_FUZZ_SECONDS (a minute unless set); an input that fails is kept in
# BUILD_DIR/findings/, the fuzzer's output in BUILD_DIR/last-run.log.
#   fuzz_corpus.sh FUZZ_TARGET BUILD_DIR
set -euo pipefail
target=$1 build=$2
seconds=${MELDINA_FUZZ_SECONDS:-60}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "fuzz: MELDINA_FUZZ_SECONDS is not a number of seconds: $seconds" >&2; exit 2; }
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$(dirname "$0")"/corpus/* "$corpus"/
mkdir -p "$build/findings"
log=$build/last-run.log
status=0
"$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/findings/" "$corpus" >"$log" 2>&1 ||
    status=$?
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log"
if [ "$status" -ne 0 ]; then
    tail -n 40 "$log"
    echo "The fuzzer found a failing input: see $build/findings/."
    exit 1
fi
