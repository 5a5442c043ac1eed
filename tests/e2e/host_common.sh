# Helpers of the host scenarios (sourced, not a scenario itself).
set -uo pipefail
. "$FW_SOURCE_DIR/tests/harness/lib.sh"

SAVER_CLASS=WindowsScreenSaverClass
COVER_CLASS=FernwickMonitorCover

probe() { wine "$FW_PROBE" "$@"; }

# field NAME LINE: the value of NAME=... in a winprobe line.
field() { sed -n "s/.*\\b$1=\\(\"[^\"]*\"\\|[^ ]*\\).*/\\1/p" <<<"$2" | head -1; }

# rect_of LINE: "x y w h" of a winprobe line.
rect_of() { echo "$(field x "$1") $(field y "$1") $(field w "$1") $(field h "$1")"; }

# start_saver OUTVAR ARG...: starts the saver under wine in the current directory.
start_saver() {
  local out=$1; shift
  fw_spawn "$out" wine "$FW_SCR" "$@"
}

# expect_exit PID SECONDS WHAT: the process ends within the deadline with exit code 0.
# The wait runs in this shell, the parent of the process, so that its status is known.
expect_exit() {
  fw_wait_until "$2" bash -c "! kill -0 $1" || fw_fail "$3: still running after $2 s"
  wait "$1"
  local rc=$?
  [ "$rc" = 0 ] || fw_fail "$3: exit code $rc"
  fw_log "$3: ended with exit code 0"
}

# no_window CLASS|TITLE VALUE: no such top-level window exists right now.
no_window() {
  if probe find "--$1" "$2" --timeout 0 >/dev/null 2>&1; then
    fw_fail "unexpected window with $1 $2"
  fi
}

# repeat_until_gone PID SECONDS COMMAND...: runs COMMAND, gives the process a moment to end,
# and tries again until it has ended or the deadline passes. Input before the first frame
# is swallowed by design, so the first tries may come too early.
repeat_until_gone() {
  local p=$1 limit=$2; shift 2
  local end=$((SECONDS + limit))
  while kill -0 "$p" 2>/dev/null; do
    [ $SECONDS -ge $end ] && return 1
    "$@" >/dev/null 2>&1
    fw_wait_until 1 bash -c "! kill -0 $p" || true
  done
  return 0
}
