# Jobs that run beside a script, each in a session of its own, so that a script that
# stops can end each job and all it runs. Sourced by ./check and ./release.
#   start_job LOG COMMAND...   starts COMMAND, its output in LOG; $! is the job
#   finish_job JOB LOG         waits for the job, shows LOG, and fails as the job did
#   end_jobs JOB...            ends those jobs, and waits a while for their own clean-up

start_job() {  # LOG COMMAND...
    local log=$1
    shift
    setsid "$@" >"$log" 2>&1 &
}

finish_job() {  # JOB LOG
    local status=0
    wait "$1" || status=$?
    cat "$2"
    return "$status"
}

# A job already ended must not stop the rest (this runs from an exit trap, under set -e).
end_jobs() {  # JOB...
    local job ended=() groups left
    for job in "$@"; do
        if kill -- "-$job" 2>/dev/null; then ended+=("$job"); fi
    done
    [ ${#ended[@]} -gt 0 ] || return 0
    groups=$(IFS=,; echo "${ended[*]}")
    for _ in $(seq 600); do
        pgrep -g "$groups" >/dev/null || break
        sleep 0.1
    done
    if left=$(pgrep -g "$groups" | tr '\n' ' ' | grep .); then
        echo "Still running 60 s after they were ended: processes $left" >&2
    fi
}
