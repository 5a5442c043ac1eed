#!/bin/bash
# The saver on an OpenGL like Windows' own (version 1.1, no textures whose sides are not
# powers of two) shows the same clock as the render tool draws on the full OpenGL: the
# clock screenshot scenario, with Mesa told to be that OpenGL for Wine only.
set -u
source "$FW_SOURCE_DIR/tests/harness/lib.sh"

fw_find_render_tool

wrapper_dir=$(mktemp -d "${TMPDIR:-/tmp}/fernwick-gl11.XXXXXX")
trap 'rm -rf "$wrapper_dir"' EXIT
cat >"$wrapper_dir/fw_render" <<WRAP
#!/bin/sh
exec env -u MESA_GL_VERSION_OVERRIDE -u MESA_EXTENSION_OVERRIDE "$tool" "\$@"
WRAP
chmod +x "$wrapper_dir/fw_render"

export MESA_GL_VERSION_OVERRIDE=1.1
export MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_non_power_of_two
FW_RENDER_TOOL="$wrapper_dir/fw_render" bash "$FW_SOURCE_DIR/tests/e2e/scene_clock_screenshot.sh"
