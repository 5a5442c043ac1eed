#!/bin/bash
# The real saver, started at a known local time, shows what the render tool draws for the
# same time after the same running: the same hands, lit markers and figures. The overlay
# pulses while the saver runs, so every pixel must lie between the tool's darkest and
# brightest pulse pictures.
set -u
source "$FW_SOURCE_DIR/tests/harness/lib.sh"
source "$FW_SOURCE_DIR/tests/harness/pulse_range.sh"

fw_find_render_tool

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
"$tool" --time 10:08:33 --run "$run" --pulse 0 --out "$work/dark.png" || fw_fail "render tool failed"
"$tool" --time 10:08:33 --run "$run" --pulse 3 --out "$work/bright.png" || fw_fail "render tool failed"

fw_outside_pulse "$work/shot.png" "$work/dark.png" "$work/bright.png" "$work" ||
  fw_fail "the screenshot could not be compared"
differing=$FW_DIFFERING
fw_log "pixels outside the pulse range: $differing of 786432"
if fw_more_than "$differing" 600; then
  cp "$work/shot.png" "$FW_BUILD_DIR/scene_clock_screenshot_actual.png" 2>/dev/null
  fw_fail "screenshot differs from the rendered scene in $differing pixels"
fi
echo "PASS"
