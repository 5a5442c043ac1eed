#!/bin/bash
# XScreenSaver's standard options at work: -fps shows its overlay in the lower left corner
# and nowhere else; -delay 100000 gives about ten frames a second (counted over seconds,
# with a margin); -root draws into the desktop's virtual root (__SWM_VROOT), also when
# XSCREENSAVER_WINDOW holds no window id; the close button counts only as WM_PROTOCOLS.
source "$FW_SOURCE_DIR/tests/linux_host/lib.sh"
fw_session_start 1024x768
unset XSCREENSAVER_WINDOW

coproc WIN { "$FW_TEST_WINDOW" 800 600; }
FW_PIDS+=($WIN_PID)
exec {win_out}<&"${WIN[0]}" {win_in}>&"${WIN[1]}"
read -r -t 20 -u "$win_out" id || fw_fail "the test window did not appear"
ask() { echo "$1" >&"$win_in" && read -r -t 20 -u "$win_out" _ || fw_fail "the test window did not do '$1'"; }

# -fps: pixels outside what the render tool draws at that moment are all in the corner box
# (160x44 from the lower left), and there are plenty of them.
w=$FW_SESSION
fw_start_hack hack fps 10:08:16 -window-id "$id" -no-sound -fps
fw_wait_until 30 fw_drawn "$w/fps-probe.png" "$id" || fw_fail "-fps: the scene never appeared"
# The overlay's figures change with every frame: the settling looks past its box.
FW_SETTLE_IGNORE=160x44+0+556 fw_clock_shot "$id" "$w/fps.png" 2 "$FW_SHOT_LIMIT" ||
  fw_fail "-fps: no moment for the screenshot"
run=$(printf '%.2f' "$FW_SHOT_AT")
for pulse in 0 3; do
  "$FW_RENDER_TOOL" --time "$FW_CLOCK_TIME" --run "$run" --size 800x600 --pulse $pulse \
    --out "$w/pulse$pulse.png" || fw_fail "render tool failed"
done
convert "$w/pulse0.png" "$w/pulse3.png" -compose darken -composite "$w/low.png" &&
  convert "$w/pulse0.png" "$w/pulse3.png" -compose lighten -composite "$w/high.png" &&
  convert "$w/fps.png" -alpha off "$w/low.png" -compose lighten -composite \
    "$w/high.png" -compose darken -composite "$w/clamped.png" || fw_fail "-fps: convert failed"
# compare: 0 alike, 1 different, 2 it could not compare.
status=0
compare -fuzz 6% -highlight-color white -lowlight-color black -compose src \
  "$w/fps.png" "$w/clamped.png" "$w/differs.png" 2>"$w/compare.err" || status=$?
[ "$status" -le 1 ] || fw_fail "-fps: compare failed (status $status): $(head -1 "$w/compare.err")"
count() { convert "$w/differs.png" "$@" -format '%[fx:round(mean*w*h)]' info:; }
all=$(count) && corner=$(count -crop 160x44+0+556 +repage) || fw_fail "-fps: the differences could not be counted"
[[ $all =~ ^[0-9]+$ && $corner =~ ^[0-9]+$ ]] || fw_fail "-fps: counts '$all' and '$corner' are no numbers"
fw_log "-fps: $corner pixels differ in the corner, $((all - corner)) elsewhere"
if [ "$corner" -lt 400 ] || [ $((all - corner)) -gt 600 ]; then
  cp "$w/fps.png" "${FW_BUILD_DIR:-/tmp}/linux_host_fps_actual.png" 2>/dev/null
  fw_fail "-fps: the overlay is not (only) in its corner"
fi
kill -TERM "$hack"
fw_end_within "$hack" 5 || fw_fail "-fps: fernwick still runs after SIGTERM"

# -delay 100000: frames counted (each glXSwapBuffers) over at least four seconds.
frames=$FW_SESSION/frames
rate() { # LABEL ARGS...: frames a second of fernwick ARGS into FW_RATE
  local label=$1; shift
  rm -f "$frames"
  fw_spawn hack "$label" env LD_PRELOAD="$FW_SWAP_COUNTER" FW_SWAP_COUNT="$frames" \
    "$FW_HACK" -window-id "$id" -no-sound "$@"
  settled() { [ "$(cat "$frames" 2>/dev/null || echo 0)" -ge 5 ]; }
  fw_wait_until 30 settled || fw_fail "$label: fewer than 5 frames shown"
  local c0 t0 c1 t1
  c0=$(cat "$frames"); t0=$EPOCHREALTIME
  sleep 4
  c1=$(cat "$frames"); t1=$EPOCHREALTIME
  FW_RATE=$(awk -v f=$((c1 - c0)) -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", f / (b - a) }')
  kill -TERM "$hack"
  fw_end_within "$hack" 5 || fw_fail "$label: fernwick still runs after SIGTERM"
  fw_log "$label: $((c1 - c0)) frames, $FW_RATE a second"
}
rate delay -delay 100000
awk -v r="$FW_RATE" 'BEGIN { exit !(r >= 4 && r <= 11) }' ||
  fw_fail "-delay 100000: $FW_RATE frames a second, not about 10"
rate pace
awk -v r="$FW_RATE" 'BEGIN { exit !(r <= 30) }' ||
  fw_fail "the saver's pace: $FW_RATE frames a second, more than 30"

# -root with a virtual root: the clock in that window, XSCREENSAVER_WINDOW's nonsense ignored.
ask vroot
XSCREENSAVER_WINDOW=0xnonsense fw_start_hack hack vroot 10:08:16 -root -no-sound
fw_compare_shot "$id" 800x600 vroot
kill -TERM "$hack"
fw_end_within "$hack" 5 || fw_fail "vroot: fernwick still runs after SIGTERM"

# The close button: WM_DELETE_WINDOW in another message type is no close; in WM_PROTOCOLS it is.
fw_spawn hack own "$FW_HACK" -no-sound
own=$(xdotool search --sync --limit 1 --name '^Fernwick$') || fw_fail "no window of its own"
fw_wait_until 30 fw_drawn "$FW_SESSION/own.png" "$own" || fw_fail "own window: nothing drawn"
ask "fake-close $own"
sleep 2
kill -0 "$hack" 2>/dev/null || fw_fail "WM_DELETE_WINDOW outside WM_PROTOCOLS ended fernwick"
ask "close $own"
fw_end_within "$hack" 5 || fw_fail "the close button did not end fernwick"
[ "$FW_RC" = 0 ] || fw_fail "closed: exit status $FW_RC"
echo PASS
