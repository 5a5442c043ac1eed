#!/usr/bin/env bash
# /p with a handle that is no window, with no number, and with a 40-digit number.
. "$(dirname "$0")/robust_common.sh"
fw_session_start
cd "$FW_SESSION"

for args in "/p 12345" "/p 1234567890123456789012345678901234567890" "/p:-77"; do
  # shellcheck disable=SC2086
  start_traced_saver saver "$FW_SESSION/trace.log" win $args
  expect_exit "$saver" 20 "$args"
  no_window_created "$FW_SESSION/trace.log" class "$SAVER_CLASS"
done

# No number: handle 0, a full-screen window that input does not close; the system close
# command does, through default processing.
fw_spawn saver wine "$FW_SCR" /p
line=$(probe find --class "$SAVER_CLASS" --timeout 60000) || fw_fail "/p: no window"
fw_log "$line"
fw_wait_until 20 shows_scene || fw_fail "/p: nothing drawn"
xdotool key space && xdotool click 1 && xdotool mousemove 10 10 && xdotool mousemove 200 200 ||
  fw_fail "/p: xdotool failed"
still_running "$saver" "/p: input"
probe syscommand --class "$SAVER_CLASS" 0xF060 || fw_fail "syscommand"
expect_exit "$saver" 15 "/p closed by the system close command"
echo PASS
