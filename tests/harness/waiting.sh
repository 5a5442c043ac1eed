# Logging and waiting, shared by the Wine and the Linux host scenarios (sourced).

fw_log() { echo "[$(date +%H:%M:%S)] $*" >&2; }

# fw_wait_until DEADLINE_SECONDS COMMAND...: poll COMMAND until it succeeds or time runs out.
fw_wait_until() {
  local limit=$1; shift
  local end=$((SECONDS + limit))
  while ! "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $end ] && return 1
    sleep 0.2
  done
  return 0
}

# "STATE PPID" of a process, from /proc.
fw_state_ppid() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  cut -d' ' -f1,2 <<<"$stat"
}

# fw_is_child PID: PID is still a child of this shell (running, or ended and not yet
# reaped). The id of one that bash has reaped may by now be another test's process.
fw_is_child() {
  local f
  f=$(fw_state_ppid "$1") && [ "${f#* }" = "$$" ]
}

# fw_runs PID: a child of this shell that has not ended yet.
fw_runs() {
  local f
  f=$(fw_state_ppid "$1") && [ "${f#* }" = "$$" ] && [ "${f%% *}" != Z ]
}
