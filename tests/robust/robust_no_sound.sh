#!/usr/bin/env bash
# No ALSA device at all: the saver draws its scene silently and ends cleanly.
. "$(dirname "$0")/robust_common.sh"
fw_session_start
cd "$FW_SESSION"
run_and_close "$FW_SCR" "no sound device"
echo PASS
