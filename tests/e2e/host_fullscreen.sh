#!/usr/bin/env bash
# /s: a top-most popup over the whole screen that a key, a click, a one-pixel mouse move or
# the loss of activation ends with exit code 0, and that Alt+F4's command does not end; the
# system's saver-running flag is set while it runs, and the cursor is hidden. With one
# monitor nothing else is shown; with two, a black cover lies over the other one.
. "$(dirname "$0")/host_common.sh"
FW_SCREEN=800x600x24 fw_session_start
cd "$FW_SESSION"

start_saver saver /s
line=$(probe find --class "$SAVER_CLASS" --visible --timeout 60000) || fw_fail "no saver window"
fw_log "$line"
[ "$(field w "$line")" = 800 ] && [ "$(field h "$line")" = 600 ] || fw_fail "not screen-sized: $line"
[ "$(field x "$line")" = 0 ] && [ "$(field y "$line")" = 0 ] || fw_fail "not at the origin: $line"
[ "$(field topmost "$line")" = 1 ] && [ "$(field visible "$line")" = 1 ] || fw_fail "not top-most and visible"
style=$(field style "$line")
(( (style & 0x80000000) != 0 && (style & 0x40000000) == 0 )) || fw_fail "not a popup: $style"
[ "$(field title "$line")" = '""' ] || fw_fail "title not empty"
# The system's saver-running flag is set from the window's creation to the end of the run.
fw_wait_until 20 saver_running 1 || fw_fail "saver-running flag not set: $(probe system-state)"

# The system close command (Alt+F4) and the saver command are ignored.
probe syscommand --class "$SAVER_CLASS" 0xF060 || fw_fail "syscommand"
probe syscommand --class "$SAVER_CLASS" 0xF140 || fw_fail "syscommand"
still_running "$saver" "SC_CLOSE or SC_SCREENSAVE"

# The covers come before the first frame; one monitor gets none.
fw_wait_until 30 fw_screen_drawn "$FW_SESSION/one.png" || fw_fail "nothing drawn"
no_window class "$COVER_CLASS"

repeat_until_gone "$saver" 40 xdotool key space || fw_fail "a key press did not end the saver"
expect_exit "$saver" 10 "key press"
saver_running 0 || fw_fail "saver-running flag left set: $(probe system-state)"
probe gone --class "$SAVER_CLASS" --timeout 5000 || fw_fail "window left behind"

start_saver saver /s
probe find --class "$SAVER_CLASS" --timeout 60000 >/dev/null || fw_fail "no saver window"
repeat_until_gone "$saver" 40 xdotool click 1 || fw_fail "a click did not end the saver"
expect_exit "$saver" 10 "click"

start_traced_saver saver "$FW_SESSION/cursor.log" cursor,trace+win /s
probe find --class "$SAVER_CLASS" --timeout 60000 >/dev/null || fw_fail "no saver window"
xdotool mousemove 300 300 || fw_fail "xdotool mousemove"
# Once the scene runs, the first move records a position and one pixel away from it ends the run.
move_one_pixel() { xdotool mousemove 301 300 && sleep 0.3 && xdotool mousemove 300 300; }
repeat_until_gone "$saver" 40 move_one_pixel || fw_fail "a one-pixel move did not end the saver"
expect_exit "$saver" 10 "mouse move"
# The trace parser behind every "no window" check finds this run's window.
window_created "$FW_SESSION/cursor.log" class "$SAVER_CLASS" ||
  fw_fail "the window-trace parser finds no saver window in the trace of a /s run"
hid_cursor "$FW_SESSION/cursor.log" || fw_fail "the cursor was not hidden: $(grep -c ':trace:cursor:' "$FW_SESSION/cursor.log") cursor calls traced"

# Losing activation ends the run at once, also before the first frame.
start_saver saver /s
probe find --class "$SAVER_CLASS" --timeout 60000 >/dev/null || fw_fail "no saver window"
probe activate-other --hold 1000 --class "$SAVER_CLASS" --timeout 60000 >/dev/null ||
  fw_fail "activate-other"
expect_exit "$saver" 15 "deactivation"

# Two monitors: the saver window stays over the primary one; a black, top-most, borderless
# cover lies over the other; a key on the cover ends the run and the cover goes with it.
fw_two_monitors 800x600 640x480
monitors=$(probe monitors)
[ "$(grep -c primary= <<<"$monitors")" = 2 ] || fw_fail "Wine does not see two monitors: $monitors"
start_saver saver /s
line=$(probe find --class "$SAVER_CLASS" --timeout 60000) || fw_fail "no saver window"
[ "$(rect_of "$line")" = "0 0 800 600" ] || fw_fail "saver window not over the primary: $line"
cover=$(probe find --class "$COVER_CLASS" --timeout 60000) || fw_fail "no cover on the second monitor"
fw_log "$cover"
[ "$(rect_of "$cover")" = "800 0 640 480" ] || fw_fail "cover not over the second monitor: $cover"
[ "$(field topmost "$cover")" = 1 ] && [ "$(field visible "$cover")" = 1 ] || fw_fail "cover not top-most and visible"
style=$(field style "$cover")
# A popup without caption or sizing frame.
(( (style & 0x80000000) != 0 && (style & 0x00C40000) == 0 )) || fw_fail "cover has a border: $style"
[ "$(probe list | grep -c "class=\"$COVER_CLASS\"")" = 1 ] || fw_fail "not one cover: $(probe list)"

# The clock on the primary monitor, black on the other, and the run goes on.
seen=""
clock_beside_black() {
  local shot="$FW_SESSION/two.png" primary second
  import -window root "$shot" 2>/dev/null || return 1
  primary=$(convert "$shot" -crop 800x600+0+0 +repage -format '%[fx:mean]' info:)
  second=$(convert "$shot" -crop 640x480+800+0 +repage -format '%[fx:maxima]' info:)
  seen="primary mean $primary, second monitor brightest $second"
  [ "$(awk -v p="$primary" -v s="$second" 'BEGIN { print (p > 0.1 && s == 0) }')" = 1 ]
}
fw_wait_until 30 clock_beside_black || fw_fail "not the clock beside a black monitor: $seen"
kill -0 "$saver" && probe ping --class "$SAVER_CLASS" >/dev/null || fw_fail "the saver ended when the cover appeared"
repeat_until_gone "$saver" 40 probe key --class "$COVER_CLASS" 0x20 || fw_fail "a key on the cover did not end the saver"
expect_exit "$saver" 10 "key on the cover"
probe gone --class "$COVER_CLASS" --timeout 5000 || fw_fail "cover left behind"
