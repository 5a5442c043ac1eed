# A headless sway for the Linux host's Wayland scenarios (sourced after lib.sh). sway will
# not run as root: it and every client run as nobody, with a runtime folder of its own.
# Needs root (setpriv); pictures are taken with grim, one output at a time.

# fw_sway_start OUTPUTS: sway with that many headless outputs, the first one 1024x768
# (the others at the backend's 1280x720, the second at scale 2), and a wallpaper program
# (swaybg, as sway's own configuration starts one) drawing them black. Sets FW_NOBODY, the
# command prefix for clients, and FW_SWAY_PID.
fw_sway_start() {
  FW_SESSION=$(mktemp -d "${TMPDIR:-/tmp}/fernwick-wayland.XXXXXX")
  chmod 755 "$FW_SESSION"
  trap fw_session_end EXIT
  export TZ=UTC
  local w=$FW_SESSION
  mkdir -p "$w/home" "$w/tmp" "$w/run" "$w/shots"
  chmod 700 "$w/run"
  chown nobody:nogroup "$w/home" "$w/tmp" "$w/run" "$w/shots"
  cat >"$w/sway.conf" <<CONF
xwayland disable
output HEADLESS-1 resolution 1024x768 position 0 0
output HEADLESS-2 scale 2
output * bg #000000 solid_color
CONF
  local base=(setpriv --reuid=nobody --regid=nogroup --clear-groups env -i HOME="$w/home"
              TMPDIR="$w/tmp" XDG_RUNTIME_DIR="$w/run" PATH=/usr/bin:/bin TZ=UTC
              MESA_SHADER_CACHE_DISABLE=true)
  fw_bg FW_SWAY_PID sway "${base[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_HEADLESS_OUTPUTS="$1" WLR_LIBINPUT_NO_DEVICES=1 sway -c "$w/sway.conf"
  sway_up() { compgen -G "$w/run/sway-ipc.*.sock" && [ -S "$w/run/wayland-1" ]; }
  fw_wait_until 20 sway_up || fw_fail "sway did not start"
  FW_NOBODY=("${base[@]}" WAYLAND_DISPLAY=wayland-1 SWAYSOCK="$(compgen -G "$w/run/sway-ipc.*.sock")")
  FW_CAPTURE=fw_grim
}

# fw_bg OUTVAR NAME COMMAND...: COMMAND in the background, its output in NAME.out and
# NAME.err (none left on the test's own output, which ctest waits for).
fw_bg() {
  local _out=$1 _name=$2; shift 2
  "$@" >"$FW_SESSION/$_name.out" 2>"$FW_SESSION/$_name.err" </dev/null &
  local _pid=$!
  FW_PIDS+=($_pid)
  printf -v "$_out" '%s' "$_pid"
}

fw_nobody() { "${FW_NOBODY[@]}" "$@"; }

# fw_ours NAME: the ids of the processes called NAME that run in this session (forked off
# by their own, as a locker started with -f, or started by sway); fails when there is none.
fw_ours() {
  local pid found=""
  for pid in $(pgrep -u nobody -x "$1"); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "XDG_RUNTIME_DIR=$FW_SESSION/run" &&
      found="$found $pid"
  done
  [ -n "$found" ] && echo $found
}

# fw_grim OUTPUT FILE: a picture of one output.
fw_grim() { fw_nobody grim -o "$1" - >"$2" 2>/dev/null && [ -s "$2" ]; }

# fw_outputs: the names of the active outputs, one a line.
fw_outputs() { fw_nobody swaymsg -t get_outputs | sed -n 's/^    "name": "\(.*\)",$/\1/p'; }

# fw_is_clock FILE: the picture shows the scene, not a plain colour.
fw_is_clock() { [ "$(convert "$1" -format '%[fx:mean>0.1 && standard_deviation>0.1]' info:)" = 1 ]; }

# fw_shows_clock FILE OUTPUT: a picture of OUTPUT shows the scene.
fw_shows_clock() { ${FW_CAPTURE:-fw_grim} "$2" "$1" && fw_is_clock "$1"; }

# fw_no_clock FILE OUTPUT: a picture of OUTPUT was taken and shows no scene.
fw_no_clock() {
  ${FW_CAPTURE:-fw_grim} "$2" "$1" || fw_fail "no picture of $2"
  ! fw_is_clock "$1"
}

# fw_said FILE PATTERN COUNT: FILE (a client's WAYLAND_DEBUG log) holds COUNT lines
# matching PATTERN: what the client was sent has reached it.
fw_said() { [ "$(grep -c -- "$2" "$1")" -ge "$3" ]; }
