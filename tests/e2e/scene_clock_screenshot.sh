#!/bin/bash
# The real saver, started at a frozen local time, shows what the render tool draws for that
# time: the same hands, lit markers and figures. The overlay pulses while the saver runs, so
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
"$tool" --time 10:08:30 --run 6 --pulse 0 --out "$work/dark.png" || fw_fail "render tool failed"
"$tool" --time 10:08:30 --run 6 --pulse 3 --out "$work/bright.png" || fw_fail "render tool failed"

cd "$work" || fw_fail "no session folder"
export TZ=UTC
# A frozen wall clock (-f without @); the tick counter keeps running so frames still come.
fw_spawn saver env FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f '2026-12-09 10:08:30' \
  wine "$FW_SCR" /s
wine "$FW_PROBE" find --class WindowsScreenSaverClass --timeout 20000 >/dev/null ||
  fw_fail "no saver window"
# The figure of second 30 plays for about two seconds and then rests on its last frame.
sleep 6
import -window root "$work/shot.png" || fw_fail "no screenshot"

convert "$work/dark.png" "$work/bright.png" -compose darken -composite "$work/low.png"
convert "$work/dark.png" "$work/bright.png" -compose lighten -composite "$work/high.png"
convert "$work/shot.png" -alpha off "$work/low.png" -compose lighten -composite \
  "$work/high.png" -compose darken -composite "$work/clamped.png"
differing=$(compare -metric AE -fuzz 6% "$work/shot.png" "$work/clamped.png" null: 2>&1)
differing=${differing%% *}
fw_log "pixels outside the pulse range: $differing of 786432"
if [ "${differing%.*}" -gt 4000 ]; then
  cp "$work/shot.png" "$FW_BUILD_DIR/scene_clock_screenshot_actual.png" 2>/dev/null
  fw_fail "screenshot differs from the rendered scene in $differing pixels"
fi
echo "PASS"
