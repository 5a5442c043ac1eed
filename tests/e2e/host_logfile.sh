#!/usr/bin/env bash
# "logfile.txt" exists and is empty in the working directory after a run, also when it
# held text before.
. "$(dirname "$0")/host_common.sh"
fw_session_start

run_once() {
  start_saver saver /s
  probe find --class "$SAVER_CLASS" --visible --timeout 60000 >/dev/null ||
    fw_fail "no saver window"
  # A busy machine may show the saver only after the other window took the foreground.
  repeat_until_gone "$saver" 40 probe activate-other --hold 500 ||
    fw_fail "$1: losing activation did not end the saver"
  expect_exit "$saver" 5 "$1"
}

mkdir -p "$FW_SESSION/fresh" "$FW_SESSION/used"
cd "$FW_SESSION/fresh"
run_once "run in an empty directory"
[ -f logfile.txt ] && [ ! -s logfile.txt ] || fw_fail "logfile.txt missing or not empty"

cd "$FW_SESSION/used"
printf 'text of an earlier run\n' > logfile.txt
run_once "run over an old log"
[ -f logfile.txt ] && [ ! -s logfile.txt ] || fw_fail "old logfile.txt was not emptied"
