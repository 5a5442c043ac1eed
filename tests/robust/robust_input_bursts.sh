#!/usr/bin/env bash
# Closing input arriving as the first frame is drawn, and a burst of hundreds of queued
# messages: worked off without a hang, and the run still ends cleanly.
. "$(dirname "$0")/robust_common.sh"
fw_session_start
cd "$FW_SESSION"

# Keys from the moment the window exists, so that one lands with the first frame.
fw_spawn saver wine "$FW_SCR" /s
probe find --class "$SAVER_CLASS" --timeout 60000 >/dev/null || fw_fail "no saver window"
end=$((SECONDS + 40))
while kill -0 "$saver" 2>/dev/null && [ $SECONDS -lt $end ]; do
  xdotool key space || fw_fail "xdotool key"
done
expect_exit "$saver" 10 "input at the first frame"

# Hundreds of mouse moves to one place (the first only records it), timers and null
# messages; then a one-pixel move ends the run.
fw_spawn saver wine "$FW_SCR" /s
probe find --class "$SAVER_CLASS" --timeout 60000 >/dev/null || fw_fail "no saver window"
fw_wait_until 20 shows_scene || fw_fail "nothing drawn"
pos=$(( (100 << 16) | 100 ))
wine "$FW_FLOOD" "$SAVER_CLASS" 400 0x0200 0 $pos >/dev/null || fw_fail "flood of moves"
wine "$FW_FLOOD" "$SAVER_CLASS" 300 0x0000 0 0 >/dev/null || fw_fail "flood of null messages"
wine "$FW_FLOOD" "$SAVER_CLASS" 300 0x0113 1 0 >/dev/null || fw_fail "flood of timers"
still_running "$saver" "the burst"
wine "$FW_FLOOD" "$SAVER_CLASS" 1 0x0200 0 $((pos + 1)) >/dev/null || fw_fail "final move"
# A loaded machine works the burst off slowly; a hang still shows as no end within a minute.
expect_exit "$saver" 60 "burst then a move"
echo PASS
