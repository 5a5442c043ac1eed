#!/bin/bash
# What keeps OpenGL from drawing is said in one line on stderr, with exit status 1: a
# display without GLX, no context for the window's visual (indirect rendering, which the
# server refuses), and an X error other than the window vanishing (a window that takes
# input only cannot be drawn into). A window whose visual has no back buffer is drawn
# into all the same.
source "$FW_SOURCE_DIR/tests/linux_host/lib.sh"
FW_XVFB_ARGS="-extension GLX" fw_session_start 640x480

expect_line() { # LABEL PATTERN COMMAND...: COMMAND exits 1 saying one line matching PATTERN
  local label=$1 pattern=$2 out rc=0; shift 2
  out=$(timeout 60 "$@" 2>&1 >/dev/null) || rc=$?
  [ "$rc" = 1 ] || fw_fail "$label: exit status $rc, not 1 (stderr: $out)"
  [ "$(wc -l <<<"$out")" = 1 ] || fw_fail "$label: not one line: $out"
  grep -Eq "$pattern" <<<"$out" || fw_fail "$label: said '$out'"
  fw_log "$label: $out"
}
no_glx='^fernwick: the X display has no GLX extension \(no OpenGL\)$'
expect_line "no GLX, root" "$no_glx" "$FW_HACK" -root -no-sound
expect_line "no GLX, own window" "$no_glx" "$FW_HACK" -no-sound
expect_line "no GLX, preview" "$no_glx" "$FW_HACK" -root -window-id "$(xwininfo -root | awk '/Window id:/ { print $4 }')"

# A second display, with GLX.
fifo=$FW_SESSION/displayfd2
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -auth /dev/null 3>"$fifo" >/dev/null 2>&1 &
FW_PIDS+=($!)
read -r -t 20 num <"$fifo" || fw_fail "the second Xvfb did not start"
export DISPLAY=":$num"
LIBGL_ALWAYS_INDIRECT=1 expect_line "no context" \
  '^fernwick: no OpenGL context for the visual 0x[0-9a-f]+$' "$FW_HACK" -root -no-sound

coproc WIN { "$FW_TEST_WINDOW" 320 240 input-only; }
# Its own copy of the pid: bash unsets WIN_PID as soon as the window program ends.
win_pid=$WIN_PID
FW_PIDS+=($win_pid)
exec {win_out}<&"${WIN[0]}" {win_in}>&"${WIN[1]}"
read -r -t 20 -u "$win_out" id || fw_fail "the test window did not appear"
expect_line "input-only window" '^fernwick: X error: BadMatch .* on '"$id"'$' \
  "$FW_HACK" -window-id "$id" -no-sound
echo destroy >&"$win_in"
read -r -t 20 -u "$win_out" _
wait "$win_pid" 2>/dev/null

coproc SINGLE { "$FW_TEST_WINDOW" 400 300 single-buffered; }
FW_PIDS+=($SINGLE_PID)
exec {single_out}<&"${SINGLE[0]}"
read -r -t 20 -u "$single_out" id || fw_fail "the single-buffered window did not appear"
fw_start_hack hack single 10:08:16 -window-id "$id" -no-sound
fw_compare_shot "$id" 400x300 single-buffered
echo PASS
