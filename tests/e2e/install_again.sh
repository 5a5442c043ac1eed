# Installing over an earlier install: the replace note, the file overwritten, the values
# written again.
. "$(dirname "$0")/install_common.sh"
install_session

echo "an older saver" > "$TARGET_UNIX"
for v in DisplayName UninstallString DisplayIcon; do
  wine reg add "$UNINSTALL_KEY" /v $v /d "old $v" /f >/dev/null || fw_fail "reg add"
done

install_with_yes "$QUESTION$REPLACE_NOTE"
cmp -s "$FW_SESSION/Fernwick.exe" "$TARGET_UNIX" || fw_fail "the older file was not replaced"
expect_uninstall_values
echo "PASS install_again"
