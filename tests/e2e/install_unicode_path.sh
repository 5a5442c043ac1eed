# Install from a folder whose name is outside the ANSI code page (Cyrillic, as a Russian
# user's Downloads): the question, the copy of the very file, the uninstall entry, exit 0.
. "$(dirname "$0")/install_common.sh"
install_session

downloads_unix="$WINEPREFIX/drive_c/users/Public/Загрузки"
mkdir -p "$downloads_unix" || fw_fail "cannot make the folder"
cp "$FW_SESSION/Fernwick.exe" "$downloads_unix/Fernwick.exe" || fw_fail "no Fernwick.exe"
# Wine reads its command line in the locale's character set.
export LC_ALL=C.UTF-8
fw_spawn prog traced_wine 'C:\users\Public\Загрузки\Fernwick.exe'
expect_box "Saver Install" "$QUESTION" 6 7 2
answer_box "Saver Install" 6
finish_shell_step "$prog"
cmp -s "$downloads_unix/Fernwick.exe" "$TARGET_UNIX" ||
  fw_fail "C:\\windows\\Fernwick.scr is not a copy of the file in Загрузки"
expect_uninstall_values
echo "PASS install_unicode_path"
