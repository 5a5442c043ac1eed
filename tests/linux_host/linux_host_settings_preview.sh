#!/bin/bash
# XScreenSaver's settings program previews fernwick: it runs the command of the programs:
# line (here with the faked clock in front) with " --window-id 0x…" appended, and that
# command draws the clock of the faked local time in the preview window, as the render
# tool draws it at that size. Closing the settings ends the preview.
# The settings program runs as nobody, like the daemon, with a HOME of its own.
source "$FW_SOURCE_DIR/tests/linux_host/lib.sh"
source "$FW_SOURCE_DIR/tests/linux_host/xscreensaver_lib.sh"
FW_XVFB_ARGS=-ac fw_session_start
fw_xs_install
fw_clock_start "$FW_SESSION/xs.clock" 10:08:16 || fw_fail "no faked clock"
FW_SHOT_LIMIT=29
# The line the README gives, the faked clock in front (env execs the hack).
fw_xs_programs "env ${FW_CLOCK_ENV[*]} $hack --root"
chown -R nobody:nogroup "$xs_home" "$xs_tmp"
# Spawned without the as_nobody function, so that its pid is the settings program's own.
fw_spawn settings settings setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env -i HOME="$xs_home" DISPLAY="$DISPLAY" TMPDIR="$xs_tmp" TZ=UTC PATH=/usr/bin:/bin \
  MESA_SHADER_CACHE_DISABLE=true PULSE_RUNTIME_PATH="$xs_home/pulse-runtime" xscreensaver-settings

# The preview: the hack with exactly the programs: line's arguments and a window id.
preview_pid() {
  local p
  for p in $(pgrep -u nobody -x fernwick); do
    [ "$(readlink "/proc/$p/exe")" = "$hack" ] && { echo "$p"; return 0; }
  done
  return 1
}
fw_wait_until 60 preview_pid || fw_fail "the settings program started no preview"
pid=$(preview_pid)
command=$(tr '\0' ' ' <"/proc/$pid/cmdline")
fw_log "the preview runs: $command"
[[ "$command" =~ ^$hack\ --root\ --window-id\ (0x[0-9a-fA-F]+)\ $ ]] ||
  fw_fail "the preview's command is not the programs: line's with --window-id: $command"
id=${BASH_REMATCH[1]}
# Without the daemon the settings warn in a dialog over the preview: it is put away.
warning() { xdotool search --onlyvisible --name '^Warning$' 2>/dev/null | head -1 | grep .; }
fw_wait_until 30 warning || fw_fail "no warning that the daemon does not run"
xdotool windowunmap --sync "$(warning)" || fw_fail "the warning stays"
size=$(xwininfo -id "$id" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
fw_compare_shot "$id" "$size" preview

kill -TERM "$settings"
ended() { ! kill -0 "$pid" 2>/dev/null || [ "$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)" = Z ]; }
fw_wait_until 10 ended || fw_fail "the preview still runs after the settings ended"
echo PASS
