# The settings dialog run from the saver executable with its exported procedure: the
# controls as the template lays them out, 1 for OK and Enter, 0 for Cancel, Escape and the
# close box, digits only in the edit box.
. "$(dirname "$0")/install_common.sh"
fw_session_start
scr=$(winepath -w "$FW_SCR")
for action in ok enter cancel escape close typing; do
  timeout 60 wine "$FW_DIALOG_RUNNER" "$scr" $action || fw_fail "dialog case $action"
done
echo "PASS dialog_settings"
