#!/usr/bin/env bash
# What a script run in a root of the other supported release leaves on the machine,
# however it ends. The script in the root leaves a detached process behind, as a
# display server or a bus would; it is ended in each of the ways below. While it is in
# the root, the machine's mount table must show nothing mounted below the cache; within
# 30 s after it ended: still nothing mounted there, no process whose root is the root,
# and the machine's /dev whole. Last, the cache is cleared as CONTRIBUTING.md shows,
# while a script is in a root.
#   tests/roots/root_check.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/packages.sh
source scripts/test_display.sh
source scripts/debian_root.sh
source scripts/doc_commands.sh
# Each script started below is a process group of its own, whose INT is not ignored
# (this check may itself run where INT is ignored, as in a background job: that is
# inherited, and a script cannot trap a signal ignored when it started).
set -m
root=$(dirname "$(scripts/in_release.sh --tree other)")
cache=$(realpath -m "$MELDINA_CACHE_DIR")
logs=$(mktemp -d)
at_exit "rm -rf '$logs'"
cases=0 left=0

mounts_below_cache() { mounts_below "$cache" | sed 's/^/mounted: /'; }
processes_in_root() {
    local id pid
    id=$(stat -c %d:%i "$root")
    for pid in /proc/[0-9]*; do
        pid=${pid#/proc/}
        [ "$(stat -L -c %d:%i "/proc/$pid/root" 2>/dev/null)" != "$id" ] ||
            echo "running in the root: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    done
}
devices_lost() {
    local name
    for name in null zero urandom ptmx fd; do
        [ -e "/dev/$name" ] || echo "missing: /dev/$name"
    done
}
left_behind() { mounts_below_cache; processes_in_root; devices_lost; }

# Starts the sleeper in the root for SECONDS, in a process group of its own, logging to
# LOG; waits until it is inside, and looks at the mount table then.
start_sleeper() {  # LOG SECONDS [--fresh]
    env --default-signal=INT,QUIT scripts/in_release.sh ${3:+"$3"} other tests/roots/sleeper.sh "$2" >"$1" 2>&1 &
    sleeper=$!
}
inside() {  # LOG
    wait_for "the script to be in the root" 900 grep -qx inside "$1" || { cat "$1"; return 1; }
    local seen
    seen=$(mounts_below_cache)
    [ -z "$seen" ] || { echo "FAIL: while a script is in the root, the machine sees: $seen"; return 1; }
}
# A case's verdict: what is left 30 s after its end, if anything.
verdict() {  # WHAT [FAILED-BEFORE]
    cases=$((cases + 1))
    # shellcheck disable=SC2016  # expanded at each look
    if [ -z "${2:-}" ] && wait_for "nothing left" 30 eval '[ -z "$(left_behind)" ]'; then
        echo "ok:   $1: nothing left behind"
    else
        echo "FAIL: $1${2:+: $2}"
        left_behind | sed 's/^/      /'
        left=$((left + 1))
    fi
}
# Ends the sleeper with SIGNAL, sent to PID (the script, or minus its group): the script
# must have ended within 30 s.
end_with() {  # SIGNAL PID
    kill "-$1" -- "$2"
    if ! wait_exit "$sleeper" 30; then
        problem+="the script did not end within 30 s. "
        kill -KILL -- "-$sleeper"
    fi
    wait "$sleeper" 2>/dev/null || true
}
# The next script into the root works, whatever the one before left.
next_one_works() {
    scripts/in_release.sh other tests/roots/sleeper.sh 0 >"$logs/next.log" 2>&1 ||
        problem+="the next script into the root failed: $(tail -n 3 "$logs/next.log")"
}

echo "== Scripts in a root of the other release, ended in every way"
started=$(date +%s%N)
start_sleeper "$logs/plain.log" 2
problem=""
inside "$logs/plain.log" || problem="seen while inside. "
entering_ms=$((($(date +%s%N) - started) / 1000000))
wait "$sleeper" || problem="it failed: $(tail -n 3 "$logs/plain.log")"
verdict "an ordinary end" "$problem"

for signal in TERM INT; do
    start_sleeper "$logs/$signal.log" 600
    problem=""
    inside "$logs/$signal.log" || problem="seen while inside. "
    end_with "$signal" "$sleeper"
    verdict "$signal to the script alone" "$problem"
done

start_sleeper "$logs/group.log" 600
problem=""
inside "$logs/group.log" || problem="seen while inside. "
end_with KILL "-$sleeper"
verdict "KILL of its whole process group" "$problem"

# At a random moment before it is in the root (while it updates the root's copy of the
# tree, most of the time).
for round in 1 2 3; do
    start_sleeper "$logs/entering.log" 600
    sleep "$(awk -v ms="$entering_ms" -v seed="$RANDOM" 'BEGIN { srand(seed); printf "%.3f", rand() * ms / 1000 }')"
    problem=""
    end_with KILL "-$sleeper"
    next_one_works
    verdict "KILL while entering ($round), then the next script" "$problem"
done

start_sleeper "$logs/first.log" 600
first=$sleeper
start_sleeper "$logs/second.log" 10 --fresh
second=$sleeper
problem=""
inside "$logs/first.log" && inside "$logs/second.log" || problem="seen while inside. "
sleeper=$first
end_with KILL "-$first"
wait "$second" || problem+="the other one failed: $(tail -n 3 "$logs/second.log")"
verdict "KILL of one of two scripts in the root, the other ending by itself" "$problem"

# Last, CONTRIBUTING.md's command clears the cache while a script is in a root: here the
# cache of a scratch home, whose root is made of hard links to the real root's system
# (removing a link leaves the real root whole).
clear_cache=$(doc_command CONTRIBUTING.md 'rm -rf --one-file-system ~/\.cache/meldina')
home=$(mktemp -d -p "$(dirname "$cache")" meldina-root-check.XXXXXX)
at_exit "remove_tree '$home'"
copy=$home/.cache/meldina/roots/${root##*/}
mkdir -p "$copy"
for entry in "$root"/*; do
    case "${entry##*/}" in meldina | root | srv | tmp) mkdir "$copy/${entry##*/}" ;; *) cp -al "$entry" "$copy/" ;; esac
done
in_root "$copy" sh -c 'echo inside; exec sleep 600' >"$logs/cleared.log" 2>&1 &
in_copy=$!
problem=""
inside "$logs/cleared.log" || problem="seen while inside. "
HOME=$home bash -c "$clear_cache" || problem+="'$clear_cache' failed. "
[ ! -e "$home/.cache/meldina" ] || problem+="'$clear_cache' left the cache. "
leave_roots "$in_copy"
wait "$in_copy" 2>/dev/null || true
verdict "'$clear_cache' while a script is in a root" "$problem"

echo "roots: $cases cases, $left of them left something behind"
[ "$left" -eq 0 ]
