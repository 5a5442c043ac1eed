#!/usr/bin/env bash
# Damaged pictures and music: the saver draws what it can, keeps running, closes on input.
. "$(dirname "$0")/robust_common.sh"
fw_session_start --audio-file "$(mktemp -u /tmp/fernwick-damaged-audio.XXXXXX)"
cd "$FW_SESSION"
run_and_close "$FW_DAMAGED_SCR" "damaged content"
# And it keeps running for a while rather than failing later.
fw_spawn saver wine "$FW_DAMAGED_SCR" /s
probe find --class "$SAVER_CLASS" --timeout 60000 >/dev/null || fw_fail "no saver window"
if fw_wait_until 8 bash -c "! kill -0 $saver"; then fw_fail "the saver ended by itself"; fi
probe ping --class "$SAVER_CLASS" >/dev/null || fw_fail "the saver's window does not answer"
repeat_until_gone "$saver" 40 xdotool click 1 || fw_fail "a click did not end the saver"
expect_exit "$saver" 10 "damaged content, second run"
echo PASS
