#!/usr/bin/env bash
# The measures of bench/run for the Windows build, played under Wine: the game from the
# zip that win64/build.sh makes, beside the same bare Qt programs and probes built for
# Windows with the same Qt for Windows and loading the zip's DLLs. On the release that
# makes the Windows files, in a root of it where the machine runs the other.
#   bench/wine.sh [REPEATS [SECONDS]]   as bench/run: three repetitions of each measure,
#                                       each cost over 10 s, unless told
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
if [ "$(machine_release)" != "$WINDOWS_RELEASE" ]; then
    exec scripts/in_release.sh "$WINDOWS_RELEASE" bench/wine.sh "$@"
fi
source scripts/test_display.sh
source win64/wine_prefix.sh
repeats=${1:-3} seconds=${2:-10}
out=$PWD/build/windows/bench-results
rm -rf "$out"
mkdir -p "$out"

echo "== The Windows build, and the measures' programs for Windows"
win64/build.sh --zip >"$out/build.log" 2>&1 || { cat "$out/build.log"; exit 1; }
cmake --build --preset windows-bench >>"$out/build.log" 2>&1 || { cat "$out/build.log"; exit 1; }
scratch=$(mktemp -d)
at_exit "rm -rf '$scratch'"
unzip -q build/windows/meldina-*-win64.zip -d "$scratch"
programs=$(ls -d "$scratch"/meldina-*-win64)
for program in clock_bench reference_window startup_probe; do
    x86_64-w64-mingw32-strip --strip-unneeded -o "$programs/$program.exe" "build/windows/cmake/bench/$program.exe"
done

# A prefix of its own, kept warm: its server stays up between programs, and every
# program has started once before it is measured (the first start in a new prefix is
# about three times slower, for every program alike).
export WINEDEBUG=-all
start_display 800x600x24
# shellcheck disable=SC2016  # expanded when the trap runs
at_exit 'kill $(jobs -p)'
fresh_wine_prefix "$scratch/prefix"
wineserver -p
at_exit "wineserver -k"

source bench/measures.sh
game=(wine "$programs/meldina.exe") reference=(wine "$programs/reference_window.exe")
startup_probe=(wine "$programs/startup_probe.exe") clock_bench=(wine "$programs/clock_bench.exe")
for mode in game empty caption; do
    "${startup_probe[@]}" "$mode" >/dev/null 2>&1
done
start_game
stop_program

# shellcheck disable=SC2119  # no intervals file: Linux's measures plot the ticks
measure_all
print_table "Windows: the zip's game under $(wine --version) on Debian $(cat /etc/debian_version), under Xvfb with openbox"
