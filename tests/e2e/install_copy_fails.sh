# A copy that fails (a folder stands where the file goes): the error box with the system's
# text in double quotes, and no uninstall entry.
. "$(dirname "$0")/install_common.sh"
install_session

mkdir "$TARGET_UNIX"
fw_spawn prog traced_wine "$FW_SESSION/Fernwick.exe"
expect_box "Saver Install" "$QUESTION$REPLACE_NOTE" 6 7 2
probe click --title "Saver Install" --id 6 >/dev/null || fw_fail "cannot answer Yes"

# The error box has the question's caption: wait for its text.
prefix=$(probe_quote $'There was an error installing the saver.\r\n\r\n"')
prefix=${prefix%\"}
has_error_box() { case "$(box_text "Saver Install")" in "$prefix"*) return 0 ;; esac; return 1; }
fw_wait_until 30 has_error_box || fw_fail "no error box"
shown=$(box_text "Saver Install")
case "$shown" in
  "$prefix"?*'\""') ;;
  *) fw_fail "error box says $shown" ;;
esac
fw_log "error box: $shown"
expect_buttons "Saver Install" 1
answer_box "Saver Install" 1
# Until it ends, no shell step: no box of its own (which would hold the process open).
while kill -0 "$prog" 2>/dev/null; do
  probe find --title "Fernwick" --timeout 300 >/dev/null 2>&1 && fw_fail "the shell step ran: a \"Fernwick\" box"
done
finish "$prog" $EXIT_ACCESS_DENIED

[ -d "$TARGET_UNIX" ] || fw_fail "the folder in the way is gone"
key_absent || fw_fail "a failed copy wrote the uninstall key"
started_installed_file && fw_fail "the shell step started the file in the way"
echo "PASS install_copy_fails"
