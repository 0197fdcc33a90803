#!/usr/bin/env bash
# Run in a root by the root check: leaves a process behind, detached as a display server
# or a bus would be, says that it is inside, then sleeps SECONDS, making sure all along
# that it still sees its own /proc.
#   tests/roots/sleeper.sh SECONDS
set -euo pipefail
setsid sleep 600 </dev/null >/dev/null 2>&1 &
echo inside
end=$((SECONDS + $1))
while [ "$SECONDS" -lt "$end" ]; do
    [ -r "/proc/$$/status" ] || { echo "lost its /proc"; exit 1; }
    sleep 0.2
done
echo "done"
