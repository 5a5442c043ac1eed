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

# start_traced_saver OUTVAR TRACE CHANNEL ARG...: as start_saver, with Wine's trace of that
# channel (win: window calls, cursor: cursor calls) written to TRACE, so that what lasts only
# a moment is seen too.
start_traced_saver() {
  local out=$1 trace=$2 channel=$3; shift 3
  fw_spawn "$out" env WINEDEBUG="$WINEDEBUG,trace+$channel" wine "$FW_SCR" "$@" 2>"$trace"
}

# hid_cursor TRACE: the traced run (channel cursor) set the cursor to none.
hid_cursor() { grep -q ':trace:cursor:NtUserSetCursor (nil)$' "$1"; }

# window_created TRACE CLASS|TITLE VALUE: the traced run (channel win) created a window of that
# class (a creation that the system refused does not count) or titled one so.
window_created() {
  local trace=$1 kind=$2 value=$3
  grep -q ':trace:win:' "$trace" || fw_fail "no trace of window calls: $(tail -n 5 "$trace")"
  if [ "$kind" = class ]; then
    awk -v cls=" L\"$value\" ex=" '
      /:trace:win:WIN_CreateWindowEx / { split($0, t, ":"); want[t[1]] = index($0, cls) > 0 }
      /:trace:win:NtUserCreateWindowEx created window / { split($0, t, ":"); if (want[t[1]]) found = 1 }
      END { exit !found }' "$trace"
  else
    grep -qF -e "set_window_text L\"$value\"" -e "WIN_CreateWindowEx L\"$value\" " "$trace"
  fi
}

# no_window_created TRACE CLASS|TITLE VALUE: the traced run created no such window. (The
# full-screen scenario shows that window_created finds the saver's window in a /s trace.)
no_window_created() {
  window_created "$@" && fw_fail "a window with $2 $3 was made"
  return 0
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

# screen_drawn PNG: the screen shows a picture, not one plain colour.
screen_drawn() {
  import -window root "$1" 2>/dev/null &&
    [ "$(convert "$1" -format '%[fx:standard_deviation>0.05]' info:)" = 1 ]
}

# saver_running 0|1: the system's saver-running flag, as another program reads it, is that.
saver_running() { probe system-state | grep -qx "saver-running=$1"; }

# no_window CLASS|TITLE VALUE: no such top-level window exists right now.
no_window() {
  if probe find "--$1" "$2" --timeout 0 >/dev/null 2>&1; then
    fw_fail "unexpected window with $1 $2"
  fi
}

# repeat_until_gone PID SECONDS COMMAND...: runs COMMAND, gives the process a moment to end,
# and tries again until it has ended or the deadline passes. Input before the first frame
# is swallowed by design, so the first tries may come too early. A COMMAND that fails while
# the process still runs fails the scenario.
repeat_until_gone() {
  local p=$1 limit=$2; shift 2
  local end=$((SECONDS + limit)) out
  while kill -0 "$p" 2>/dev/null; do
    [ $SECONDS -ge $end ] && return 1
    if ! out=$("$@" 2>&1); then
      kill -0 "$p" 2>/dev/null || break
      fw_fail "$* failed: $out"
    fi
    fw_wait_until 1 bash -c "! kill -0 $p" || true
  done
  return 0
}

# still_running PID WHAT [WINDOW...]: the input sent before (WHAT) did not end the process.
# The window (default: the saver's class; or --hwnd H) answers a message first: the answer
# comes once the saver's thread has looked at its queue after the input arrived; then the
# process has three seconds to end, and after them its window still answers.
still_running() {
  local p=$1 what=$2; shift 2
  [ $# -gt 0 ] || set -- --class "$SAVER_CLASS"
  probe ping "$@" --timeout 10000 >/dev/null || fw_fail "$what: the saver's window did not answer"
  if fw_wait_until 3 bash -c "! kill -0 $p"; then fw_fail "$what ended the saver"; fi
  probe ping "$@" --timeout 10000 >/dev/null || fw_fail "$what: the saver's window is gone or does not answer"
}
