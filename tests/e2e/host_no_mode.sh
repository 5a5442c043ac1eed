#!/usr/bin/env bash
# Switches that choose no mode end the process at once with exit code 0 and show nothing.
. "$(dirname "$0")/host_common.sh"
fw_session_start
cd "$FW_SESSION"

for args in //s /x / - "-?"; do
  start_saver saver "$args"
  expect_exit "$saver" 20 "argument $args"
  no_window class "$SAVER_CLASS"
  no_window title "Saver config"
done
[ ! -e logfile.txt ] || fw_fail "logfile.txt created without a window"
