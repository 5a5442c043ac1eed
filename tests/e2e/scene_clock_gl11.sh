#!/bin/bash
# The saver on an OpenGL like Windows' own (version 1.1, no textures whose sides are not
# powers of two) shows the same clock as the render tool draws on the full OpenGL: the
# clock screenshot scenario, with Mesa told to be that OpenGL for Wine only, on a 1920 x
# 1080 screen, where the 4:3 picture is stretched and its edges are filtered with what
# lies beyond the pictures. A short traced run first proves that the saver got that
# OpenGL: every texture it uploads has power-of-two sides.
set -u
source "$FW_SOURCE_DIR/tests/harness/lib.sh"

fw_find_render_tool
export MESA_GL_VERSION_OVERRIDE=1.1
export MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_non_power_of_two

fw_session_start
trace=$FW_SESSION/opengl.log
fw_spawn saver env WINEDEBUG="$WINEDEBUG,trace+opengl" wine "$FW_SCR" /s 2>"$trace"
wine "$FW_PROBE" find --class WindowsScreenSaverClass --timeout 60000 >/dev/null ||
  fw_fail "no saver window"
fw_wait_until 60 fw_screen_drawn "$FW_SESSION/probe.png" || fw_fail "the scene never appeared"
# "glTexImage2D target 3553, level 0, internalformat 4, width W, height H, ..."
sizes=$(sed -n 's/.*:trace:opengl:glTexImage2D .*, width \([0-9]*\), height \([0-9]*\),.*/\1 \2/p' "$trace")
uploads=$(grep -c . <<<"$sizes")
fw_log "textures uploaded: $uploads ($(sort -u <<<"$sizes" | tr '\n' ';'))"
[ "$uploads" -ge 11 ] || fw_fail "the trace shows $uploads texture uploads, the scene makes 11"
while read -r w h; do
  (( w > 0 && (w & (w - 1)) == 0 && h > 0 && (h & (h - 1)) == 0 )) ||
    fw_fail "a texture of ${w}x$h: the saver drew with textures of any size, not on OpenGL 1.1"
done <<<"$sizes"
# The 1024 x 768 background, padded.
grep -qx '1024 1024' <<<"$sizes" || fw_fail "no 1024 x 1024 texture for the background"
fw_session_end
trap - EXIT

wrapper_dir=$(mktemp -d "${TMPDIR:-/tmp}/fernwick-gl11.XXXXXX")
trap 'rm -rf "$wrapper_dir"' EXIT
cat >"$wrapper_dir/fw_render" <<WRAP
#!/bin/sh
exec env -u MESA_GL_VERSION_OVERRIDE -u MESA_EXTENSION_OVERRIDE "$tool" "\$@"
WRAP
chmod +x "$wrapper_dir/fw_render"

FW_SCREEN=1920x1080x24 FW_RENDER_TOOL="$wrapper_dir/fw_render" \
  bash "$FW_SOURCE_DIR/tests/e2e/scene_clock_screenshot.sh"
