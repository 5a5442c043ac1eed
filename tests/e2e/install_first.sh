# First install from Fernwick.exe: No, Cancel and Escape change nothing and end with the
# cancelled status; Yes copies the file, writes the uninstall entry, hands the file to the
# shell and ends with 0.
. "$(dirname "$0")/install_common.sh"
install_session

for answer in 7 2 escape; do
  fw_spawn prog wine "$FW_SESSION/Fernwick.exe"
  expect_box "Saver Install" "$QUESTION" 6 7 2
  if [ $answer = escape ]; then
    probe key --title "Saver Install" 27 >/dev/null || fw_fail "cannot press Escape"
    probe gone --title "Saver Install" --timeout 10000 || fw_fail "Escape left the box open"
  else
    answer_box "Saver Install" $answer
  fi
  finish "$prog" $EXIT_CANCELLED
  [ ! -e "$TARGET_UNIX" ] || fw_fail "answer $answer copied the file"
  key_absent || fw_fail "answer $answer wrote the uninstall key"
done

install_with_yes "$QUESTION"
cmp -s "$FW_SESSION/Fernwick.exe" "$TARGET_UNIX" || fw_fail "C:\\windows\\Fernwick.scr is not a copy"
expect_uninstall_values
echo "PASS install_first"
