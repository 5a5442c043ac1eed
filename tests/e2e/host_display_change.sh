#!/usr/bin/env bash
# A display change during a full-screen run (another program sets a new mode, which Wine
# carries out through RandR): the saver window follows the primary monitor's new size, the
# clock fills it, no cover lies over it, and the run goes on.
. "$(dirname "$0")/host_common.sh"
FW_SCREEN=1280x1024x24 fw_session_start
cd "$FW_SESSION"

# A nested Xephyr whose size RandR can change (Xvfb offers only the mode it started with).
wineserver -k >/dev/null 2>&1
wineserver -w
fifo="$FW_SESSION/xephyrfd"
mkfifo "$fifo"
Xephyr -displayfd 3 -screen 800x600 -nolisten tcp -auth /dev/null 3>"$fifo" >/dev/null 2>&1 &
FW_PIDS+=($!)
read -r -t 20 num <"$fifo" || fw_fail "Xephyr did not start"
export DISPLAY=":$num"

# saver_fills W H: the saver window is at the origin with that size and no cover exists.
saver_fills() {
  local line
  line=$(probe find --class "$SAVER_CLASS" --timeout 0) || return 1
  [ "$(rect_of "$line")" = "0 0 $1 $2" ] || return 1
  ! probe find --class "$COVER_CLASS" --timeout 0 >/dev/null 2>&1
}
# corner_drawn PNG X Y: the 100 x 100 screen square at X,Y shows the scene, not black.
corner_drawn() {
  import -window root "$1" 2>/dev/null &&
    [ "$(convert "$1" -crop "100x100+$2+$3" +repage -format '%[fx:mean>0.1]' info:)" = 1 ]
}

start_saver saver /s
probe find --class "$SAVER_CLASS" --visible --timeout 60000 >/dev/null || fw_fail "no saver window"
fw_wait_until 60 screen_drawn "$FW_SESSION/before.png" || fw_fail "nothing drawn"

for size in "1024 768" "800 600"; do
  set -- $size
  wine "$FW_DISPLAY_MODE" "$1" "$2" >/dev/null || fw_fail "the display mode ${1}x$2 was refused"
  fw_wait_until 20 saver_fills "$1" "$2" ||
    fw_fail "${1}x$2: saver window or covers wrong: $(probe list | grep -E "$SAVER_CLASS|$COVER_CLASS")"
  # The scene's letterbox follows the window: its top-right corner is drawn too.
  fw_wait_until 20 corner_drawn "$FW_SESSION/after-$1.png" $(($1 - 100)) 0 ||
    fw_fail "${1}x$2: the top-right corner is not drawn"
  kill -0 "$saver" || fw_fail "${1}x$2: the display change ended the run"
  fw_log "${1}x$2: the saver fills the screen"
done

repeat_until_gone "$saver" 40 xdotool key space || fw_fail "a key press did not end the saver"
expect_exit "$saver" 10 "key press"
echo "PASS host_display_change"
