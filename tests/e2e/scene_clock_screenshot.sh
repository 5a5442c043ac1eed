#!/bin/bash
# The real saver, started at a known local time, shows what the render tool draws for the
# same time after the same running: the same hands, lit markers and figures. The overlay pulses while the saver runs, so
# every pixel must lie between the tool's darkest and brightest pulse pictures.
set -u
source "$FW_SOURCE_DIR/tests/harness/lib.sh"

tool=""
for candidate in "${FW_RENDER_TOOL:-}" "$FW_BUILD_DIR/../native/tools/render/fw_render" \
                 "$FW_SOURCE_DIR/build/native/tools/render/fw_render"; do
  if [ -n "$candidate" ] && [ -x "$candidate" ]; then tool=$candidate; break; fi
done
[ -n "$tool" ] || fw_fail "no native render tool: build the native tree (make native) or set FW_RENDER_TOOL"

fw_session_start
work=$FW_SESSION
cd "$work" || fw_fail "no session folder"
export TZ=UTC
# The faked clock starts at 10:08:33 when faketime starts and then runs; the tick counter
# is left alone so that frames come as usual.
# faketime keeps the real clock's fraction of a second, so seconds count from a whole one.
started=$(date +%s)
fw_spawn saver env FAKETIME_DONT_FAKE_MONOTONIC=1 faketime '2026-12-09 10:08:33' \
  wine "$FW_SCR" /s
wine "$FW_PROBE" find --class WindowsScreenSaverClass --timeout 20000 >/dev/null ||
  fw_fail "no saver window"
# The first frame builds the whole scene; wait until it is on screen.
drawn() {
  import -window root "$work/probe.png" 2>/dev/null &&
    [ "$(convert "$work/probe.png" -format '%[fx:mean>0.1]' info:)" = 1 ]
}
fw_wait_until 60 drawn || fw_fail "the scene never appeared"
# Late in a second, once its marker has lit up, so that the picture's second is certain;
# and before second 45, so that no figure plays in either picture.
elapsed() { awk -v s="$started" -v n="$(date +%s.%N)" 'BEGIN { printf "%.3f", n - s }'; }
mid_second() {
  awk -v e="$(elapsed)" 'BEGIN { f = e - int(e); exit !(e >= 6 && e < 11.5 && f > 0.55 && f < 0.85) }'
}
fw_wait_until 8 mid_second || fw_fail "no moment to take the screenshot"
shot_at=$(elapsed)
import -window root "$work/shot.png" || fw_fail "no screenshot"
run=$(printf '%.2f' "$shot_at")
fw_log "screenshot ${run} s after the start"
"$tool" --time 10:08:33 --run "$run" --pulse 0 --out "$work/dark.png" || fw_fail "render tool failed"
"$tool" --time 10:08:33 --run "$run" --pulse 3 --out "$work/bright.png" || fw_fail "render tool failed"

convert "$work/dark.png" "$work/bright.png" -compose darken -composite "$work/low.png"
convert "$work/dark.png" "$work/bright.png" -compose lighten -composite "$work/high.png"
convert "$work/shot.png" -alpha off "$work/low.png" -compose lighten -composite \
  "$work/high.png" -compose darken -composite "$work/clamped.png"
differing=$(compare -metric AE -fuzz 6% "$work/shot.png" "$work/clamped.png" null: 2>&1)
differing=${differing%% *}
fw_log "pixels outside the pulse range: $differing of 786432"
if [ "${differing%.*}" -gt 600 ]; then
  cp "$work/shot.png" "$FW_BUILD_DIR/scene_clock_screenshot_actual.png" 2>/dev/null
  fw_fail "screenshot differs from the rendered scene in $differing pixels"
fi
echo "PASS"
