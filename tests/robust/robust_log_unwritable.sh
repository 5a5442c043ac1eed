#!/usr/bin/env bash
# "logfile.txt" cannot be created (a folder stands in its place): the run goes on.
. "$(dirname "$0")/robust_common.sh"
fw_session_start
mkdir -p "$FW_SESSION/run/logfile.txt"
cd "$FW_SESSION/run"
run_and_close "$FW_SCR" "unwritable log"
[ -d logfile.txt ] || fw_fail "the folder in the log's place was replaced"
echo PASS
