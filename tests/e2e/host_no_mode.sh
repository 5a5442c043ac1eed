#!/usr/bin/env bash
# Switches that choose no mode end the process at once with exit code 0 and show nothing.
. "$(dirname "$0")/host_common.sh"
fw_session_start
cd "$FW_SESSION"

for args in //s /x / - "-?"; do
  start_traced_saver saver "$FW_SESSION/trace.log" win "$args"
  expect_exit "$saver" 20 "argument $args"
  no_window_created "$FW_SESSION/trace.log" class "$SAVER_CLASS"
  no_window_created "$FW_SESSION/trace.log" title "Saver config"
done
[ ! -e logfile.txt ] || fw_fail "logfile.txt created without a window"
