#!/bin/bash
# The real saver, started at a known local time, shows what the render tool draws for the
# same time after the same running: the same hands, lit markers and figures. The overlay
# pulses while the saver runs, so every pixel must lie between the tool's darkest and
# brightest pulse pictures. The outermost rows and columns of the 4:3 picture, where a
# stretched picture is filtered with what lies beyond its edges, must be as bright as there.
# FW_SCREEN (WxHxDEPTH) sets the screen's size.
set -u
source "$FW_SOURCE_DIR/tests/harness/lib.sh"
source "$FW_SOURCE_DIR/tests/harness/pulse_range.sh"

fw_find_render_tool
IFS=x read -r width height _ <<<"${FW_SCREEN:-1024x768x24}"
pixels=$((width * height))

# edge_ratio IMAGE CLAMPED CROP: mean of IMAGE over CROP divided by that of CLAMPED (the
# image held into the pulse range): 1 where the image lies inside the range.
edge_ratio() {
  local a b
  a=$(convert "$1" -alpha off -crop "$3" +repage -format '%[fx:mean]' info:) &&
    b=$(convert "$2" -alpha off -crop "$3" +repage -format '%[fx:mean]' info:) || return 1
  awk -v a="$a" -v b="$b" 'BEGIN { if (b <= 0) exit 1; printf "%.4f", a / b }'
}

fw_session_start
work=$FW_SESSION
cd "$work" || fw_fail "no session folder"
source "$FW_SOURCE_DIR/tests/harness/fake_clock.sh"
# The clock stands at 10:08:33 while Wine starts and the scene is built, then runs; the
# picture's moment is counted on that clock, so a slow start costs nothing.
fw_clock_start "$work/clock" 10:08:33 || fw_fail "no faked clock"
fw_spawn saver env "${FW_CLOCK_ENV[@]}" wine "$FW_SCR" /s
wine "$FW_PROBE" find --class WindowsScreenSaverClass --timeout 60000 >/dev/null ||
  fw_fail "no saver window"
# The first frame builds the whole scene; wait until it is on screen.
fw_wait_until 60 fw_screen_drawn "$work/probe.png" || fw_fail "the scene never appeared"
fw_clock_run
# After six seconds of lighting up markers, and before second 45, so that no figure plays.
fw_clock_shot root "$work/shot.png" 6 12 || fw_fail "no moment to take the screenshot"
shot_at=$FW_SHOT_AT
run=$(printf '%.2f' "$shot_at")
fw_log "screenshot ${run} s after the start"
for pulse in 0 3; do
  "$tool" --time 10:08:33 --run "$run" --pulse $pulse --size "${width}x$height" \
    --out "$work/pulse$pulse.png" || fw_fail "render tool failed"
done

fw_outside_pulse "$work/shot.png" "$work/pulse0.png" "$work/pulse3.png" "$work" ||
  fw_fail "the screenshot could not be compared"
differing=$FW_DIFFERING
fw_log "pixels outside the pulse range: $differing of $pixels"
# Rasterisers differ on a few edge pixels: 600 on a 1024 x 768 screen, as many per area.
if fw_more_than "$differing" $((600 * pixels / 786432)); then
  cp "$work/shot.png" "$FW_BUILD_DIR/scene_clock_screenshot_actual.png" 2>/dev/null
  fw_fail "screenshot differs from the rendered scene in $differing pixels"
fi

# The 4:3 picture's place on the screen, as the scene's letterbox puts it.
read -r vx vy vw vh < <(awk -v w="$width" -v h="$height" 'BEGIN {
  if (w * 3 == h * 4) { print 0, 0, w, h; exit }
  if (w * 3 > h * 4) { f = int(h * 4 / 3); print int((w - f) / 2), 0, f, h; exit }
  f = int(w * 3 / 4); print 0, int((h - f) / 2), w, f }')
for edge in "bottom ${vw}x1+$vx+$((vy + vh - 1))" "top ${vw}x1+$vx+$vy" \
            "left 1x$vh+$vx+$vy" "right 1x$vh+$((vx + vw - 1))+$vy"; do
  read -r name crop <<<"$edge"
  ratio=$(edge_ratio "$work/shot.png" "$work/clamped.png" "$crop") ||
    fw_fail "the $name edge could not be measured"
  fw_log "$name edge: brightness $ratio of the rendered scene's"
  # The pulse swings the edges by about a sixth; a picture padded with transparent pixels
  # loses about a fifth of its outermost row to them.
  if awk -v r="$ratio" 'BEGIN { exit !(r < 0.97 || r > 1.03) }'; then
    cp "$work/shot.png" "$FW_BUILD_DIR/scene_clock_screenshot_actual.png" 2>/dev/null
    fw_fail "the picture's $name edge is $ratio times as bright as the rendered scene's"
  fi
done
echo "PASS"
