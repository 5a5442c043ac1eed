#!/bin/bash
# fernwick draws the clock of the faked local time in a window of its own and in a window
# given by id (letterboxed when not 4:3, following a resize), and ends cleanly: on Escape,
# when that window is destroyed, and on SIGTERM, SIGINT and SIGHUP (exit 0; the music's
# unnamed temporary file, held while it plays, goes with it, and no named one is left).
source "$FW_SOURCE_DIR/tests/linux_host/lib.sh"
source "$FW_SOURCE_DIR/tests/linux_host/sound_lib.sh"
fw_session_start 1280x800
fw_capture_sound "$HOME" "$FW_SESSION/capture.raw"
started=$FW_SESSION/started
touch -d '-1 min' "$started"

check_end() { # NAME PID
  fw_end_within "$2" 1 || fw_fail "$1: fernwick still runs a second later"
  [ "$FW_RC" = 0 ] || fw_fail "$1: exit status $FW_RC"
  local left
  left=$(fw_named_temporary "$started" root; ls -A "$TMPDIR")
  [ -z "$left" ] || fw_fail "$1: temporary files left: $left"
}

# A window of its own: 1024x768, the clock at 10:08:33; Escape ends it.
fw_start_hack hack own 10:08:33 --no-sound
own=$(xdotool search --sync --limit 1 --name '^Fernwick$') || fw_fail "no window of its own"
size=$(xwininfo -id "$own" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
[ "$size" = 1024x768 ] || fw_fail "its own window is $size, not 1024x768"
fw_compare_shot "$own" 1024x768 own
xdotool key --window "$own" Escape 2>/dev/null
check_end "Escape" "$hack"

# A window of the test's, 1200x600: the clock letterboxed to 800x600 in the middle.
coproc WIN { "$FW_TEST_WINDOW" 1200 600; }
FW_PIDS+=($WIN_PID)
# Copies of the pipes: bash drops WIN as soon as the window program ends.
exec {win_out}<&"${WIN[0]}" {win_in}>&"${WIN[1]}"
read -r -t 20 -u "$win_out" id || fw_fail "the test window did not appear"
fw_start_hack hack byid 10:08:16 --window-id "$id" --no-sound
fw_compare_shot "$id" 1200x600 wide
# Resized to 600x700 the letterbox follows: 600x450 with bars above and below.
echo "resize 600 700" >&"$win_in"
read -r -t 20 -u "$win_out" answer || fw_fail "the test window was not resized"
redrawn() {
  import -window "$id" "$FW_SESSION/tall-probe.png" 2>/dev/null &&
    [ "$(convert "$FW_SESSION/tall-probe.png" -crop 600x120+0+0 -format '%[fx:maxima.r<0.05]' info:)" = 1 ]
}
fw_wait_until 10 redrawn || fw_fail "the letterbox did not follow the resize"
fw_compare_shot "$id" 600x700 tall
# The window destroyed under it: fernwick ends.
echo destroy >&"$win_in"
read -r -t 20 -u "$win_out" answer || fw_fail "the test window was not destroyed"
check_end "window destroyed" "$hack"

# The daemon's signals: each ends a drawing, playing hack cleanly (started directly, so
# that the signal reaches fernwick itself).
for sig in TERM INT HUP; do
  fw_spawn hack "sig$sig" "$FW_HACK"
  w=$(xdotool search --sync --limit 1 --name '^Fernwick$') || fw_fail "SIG$sig: no window"
  fw_wait_until 30 fw_drawn "$FW_SESSION/sig.png" "$w" || fw_fail "SIG$sig: nothing drawn"
  [ -n "$(fw_held_temporary "$hack")" ] || fw_fail "SIG$sig: the music's temporary file is not open"
  kill -s "$sig" "$hack"
  check_end "SIG$sig" "$hack"
done
echo PASS
