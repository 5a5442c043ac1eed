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
