# Shared by the robustness scenarios (sourced).
. "$FW_SOURCE_DIR/tests/e2e/host_common.sh"

# brightness FILE: mean brightness of a picture, 0 to 1.
brightness() { convert "$1" -colorspace Gray -format '%[fx:mean]' info:; }

# shows_scene: a screenshot of the display is not plain black.
shows_scene() {
  import -window root "$FW_SESSION/shot.png" 2>/dev/null || return 1
  awk -v b="$(brightness "$FW_SESSION/shot.png")" 'BEGIN { exit !(b > 0.02) }'
}

# run_and_close SCR WHAT: start SCR /s, wait for the scene, close it with a key, exit 0.
run_and_close() {
  local scr=$1 what=$2
  fw_spawn saver wine "$scr" /s
  probe find --class "$SAVER_CLASS" --timeout 60000 >/dev/null || fw_fail "$what: no saver window"
  fw_wait_until 20 shows_scene || fw_fail "$what: nothing drawn"
  repeat_until_gone "$saver" 40 xdotool key space || fw_fail "$what: a key did not end the saver"
  expect_exit "$saver" 10 "$what"
}
