# Uninstall through the registered command: the key goes, the running file is marked for
# deletion at the next reboot, and the same answer comes when the key is already gone. The
# reboot list is emptied between rounds, so that each round must record its own entry.
. "$(dirname "$0")/install_common.sh"
install_session
# A new Wine session is a reboot: it carries out the list and deletes the file. One server
# for the whole scenario, so that no pause between two commands lets it end.
wineserver -p || fw_fail "cannot start a lasting wineserver"

install_with_yes "$QUESTION"
wine reg query "$UNINSTALL_KEY" >/dev/null 2>&1 || fw_fail "no key to remove"

SESSION_MANAGER='HKLM\System\CurrentControlSet\Control\Session Manager'
for round in 1 2; do
  fw_spawn prog wine 'C:\windows\Fernwick.scr' /u
  expect_box "Fernwick uninstaller" \
    "Uninstall completed. The saver will be removed next time you reboot." 1
  answer_box "Fernwick uninstaller" 1
  finish "$prog"
  key_absent || fw_fail "round $round left the uninstall key"
  pending=$(wine reg query "$SESSION_MANAGER" /v PendingFileRenameOperations | tr -d '\r')
  printf '%s\n' "$pending" | grep -qF 'REG_MULTI_SZ    \??\C:\windows\Fernwick.scr\0' ||
    fw_fail "round $round recorded no delete at reboot: $pending"
  cleared=$(command wine reg delete "$SESSION_MANAGER" /v PendingFileRenameOperations /f 2>&1) ||
    fw_fail "cannot empty the reboot list: $(tail -n 3 <<<"$cleared")"
done
echo "PASS install_uninstall"
