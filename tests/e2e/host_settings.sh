#!/usr/bin/env bash
# /c, /C, /c:1234 and a bare start under a .scr name: the "No properties" box, no saver window.
. "$(dirname "$0")/host_common.sh"
fw_session_start
cd "$FW_SESSION"

case "$FW_SCR" in *.exe*|*.EXE*) fw_fail "the saver's path must not name an .exe: $FW_SCR" ;; esac

check_box() {
  local what=$1; shift
  start_saver saver "$@"
  local line
  line=$(probe find --title "Saver config" --timeout 60000) || fw_fail "$what: no message box"
  [ "$(field class "$line")" = '"#32770"' ] || fw_fail "$what: not a message box: $line"
  local controls
  controls=$(probe children --title "Saver config") || fw_fail "$what: no controls"
  grep -q '^id=65535 class="Static" .*text="No properties"$' <<<"$controls" ||
    fw_fail "$what: text missing: $controls"
  grep -q '^id=1 class="Button" .*text="OK"$' <<<"$controls" || fw_fail "$what: no OK button"
  [ "$(grep -c 'class="Button"' <<<"$controls")" = 1 ] || fw_fail "$what: more than one button"
  no_window class "$SAVER_CLASS"
  probe click --title "Saver config" --id 1 || fw_fail "$what: click"
  expect_exit "$saver" 15 "$what"
  probe gone --title "Saver config" --timeout 5000 || fw_fail "$what: box left behind"
}

check_box "/c" /c
check_box "/C" /C
check_box "/c:1234" /c:1234
check_box "no argument"
[ ! -e logfile.txt ] || fw_fail "a settings answer created logfile.txt"
