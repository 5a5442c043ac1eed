# A uxtheme.dll planted beside Fernwick.exe, as in a Downloads folder, with Wine told to prefer
# such copies: Wine's user32 loads uxtheme.dll by name when the first window (here the
# question) appears, and a plain program in that folder gets the planted one. The install
# (and the settings answer, and an uninstall) load the system's copy: they hold the process
# to the system folder before anything else runs.
. "$(dirname "$0")/install_common.sh"
install_session
downloads="$FW_SESSION/Downloads"
mkdir "$downloads" "$FW_SESSION/cwd" || fw_fail "no folders"
# Started from elsewhere, so that other Wine processes, which look in their current folder,
# never come near the trap.
cd "$FW_SESSION/cwd" || fw_fail "no current folder"
cp "$FW_SESSION/Fernwick.exe" "$FW_PROBE" "$downloads/" || fw_fail "cannot copy"
cp "$FW_PLANTED_DLL" "$downloads/uxtheme.dll" || fw_fail "cannot plant uxtheme.dll"
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;uxtheme=n,b"
marker="$downloads/uxtheme.dll.loaded"

out=$(command wine "$downloads/$(basename "$FW_PROBE")" load-library uxtheme.dll)
[ -e "$marker" ] || fw_fail "a plain LoadLibrary beside the trap did not load it: $out"
rm -f "$marker"
fw_log "a plain LoadLibrary in that folder loads the planted uxtheme.dll"

# loaded_from_system LOG: the run's own trace shows the system's uxtheme.dll loaded, so the
# window did ask for it.
loaded_from_system() {
  grep -qF 'Loaded L"C:\\windows\\system32\\uxtheme.dll"' "$1" ||
    fw_fail "no load of the system's uxtheme.dll in the trace: the trap was never tested"
}

# The trace of loads also serves the shell step's check of processes started.
trace="$FW_SESSION/install-loaddll.log"
PROCESS_TRACE=$trace
fw_spawn prog env WINEDEBUG="$WINEDEBUG,+loaddll,trace+process" wine "$downloads/Fernwick.exe" 2>"$trace"
expect_box "Saver Install" "$QUESTION" 6 7 2
answer_box "Saver Install" 6
finish_shell_step "$prog"
[ ! -e "$marker" ] || fw_fail "the install loaded the planted uxtheme.dll"
cmp -s "$downloads/Fernwick.exe" "$TARGET_UNIX" || fw_fail "the install did not copy the saver"
loaded_from_system "$trace"

trace="$FW_SESSION/settings-loaddll.log"
cp "$FW_SESSION/Fernwick.exe" "$downloads/Fernwick.scr"
fw_spawn prog env WINEDEBUG=+loaddll wine "$downloads/Fernwick.scr" /c 2>"$trace"
expect_box "Saver config" "No properties" 1
answer_box "Saver config" 1
finish "$prog"
[ ! -e "$marker" ] || fw_fail "the settings answer loaded the planted uxtheme.dll"
loaded_from_system "$trace"
echo "PASS install_planted_dll"
