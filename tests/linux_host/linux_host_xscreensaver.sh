#!/bin/bash
# The real XScreenSaver daemon starts the installed fernwick on activation: the screen
# shows the clock of the faked local time as the render tool draws it; on deactivation
# the hack is gone and has left nothing in its temporary folder. (That a signal ends it
# within a second is linux_host_window's check; here the daemon's own steps come first,
# which on a loaded machine took up to 3.5 s: the time is logged, the limit is 10 s.)
# The daemon refuses to start hacks as root: it runs as nobody with a HOME of its own.
source "$FW_SOURCE_DIR/tests/linux_host/lib.sh"
[ "$(id -u)" = 0 ] || { echo "SKIP: only root can run the daemon as nobody"; exit 77; }
# Without access control (as xhost +local: would), so that nobody reaches the display.
FW_XVFB_ARGS=-ac fw_session_start
prefix=$FW_SESSION/prefix
cmake --install "$FW_BUILD_DIR" --prefix "$prefix" >"$FW_SESSION/install.err" 2>&1 ||
  fw_fail "cmake --install failed"
hack=$prefix/libexec/xscreensaver/fernwick
[ -x "$hack" ] || fw_fail "nothing installed at $hack"
chmod -R a+rX "$prefix"

xs_home=$FW_SESSION/xs-home
xs_tmp=$FW_SESSION/xs-tmp
mkdir -p "$xs_home" "$xs_tmp"
# The hack's clock stands at 10:08:16 until the scene is on screen.
fw_clock_start "$FW_SESSION/xs.clock" 10:08:16 || fw_fail "no faked clock"
FW_SHOT_LIMIT=29
# env execs the hack, so the process the daemon signals is fernwick itself.
cat >"$xs_home/.xscreensaver" <<XS
mode: one
selected: 0
timeout: 0:30:00
lock: False
fade: False
unfade: False
splash: False
programs: GL: env ${FW_CLOCK_ENV[*]} $hack --root \\n
XS
chown -R nobody:nogroup "$xs_home" "$xs_tmp"
as_nobody() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i HOME="$xs_home" DISPLAY="$DISPLAY" TMPDIR="$xs_tmp" TZ=UTC PATH=/usr/bin:/bin \
    MESA_SHADER_CACHE_DISABLE=true "$@"
}
# Asked while it was still starting, the quiet daemon now and then exited with status 1
# and no word (about one start in five under load): it starts verbose, and nothing asks it
# anything before it has launched its helpers, which it does once it has set itself up.
fw_spawn daemon xscreensaver as_nobody xscreensaver -no-splash -verbose
settled() { grep -q 'launched xscreensaver-systemd' "$FW_SESSION/xscreensaver.err" || ! kill -0 "$daemon"; }
fw_wait_until 60 settled
kill -0 "$daemon" 2>/dev/null || { wait "$daemon"; fw_fail "the daemon ended at its start, status $?"; }
grep -q 'launched xscreensaver-systemd' "$FW_SESSION/xscreensaver.err" ||
  fw_fail "the daemon did not set itself up within 60 s"
fw_wait_until 60 as_nobody xscreensaver-command -version || fw_fail "the daemon does not answer"
fw_log "the daemon answers"

as_nobody xscreensaver-command -activate >/dev/null || fw_fail "-activate failed"
running() { pgrep -u nobody -x fernwick; }
fw_wait_until 20 running || fw_fail "the daemon did not start fernwick"
pid=$(pgrep -u nobody -x fernwick | head -1)
fw_compare_shot root 1024x768 xscreensaver

as_nobody xscreensaver-command -deactivate >/dev/null || fw_fail "-deactivate failed"
asked=$(date +%s.%N)
gone() { ! kill -0 "$pid" 2>/dev/null; }
fw_wait_until 10 gone || fw_fail "fernwick still runs 10 s after -deactivate"
fw_log "fernwick gone $(awk -v a="$asked" -v n="$(date +%s.%N)" 'BEGIN { printf "%.2f", n - a }') s after -deactivate"
[ -z "$(ls -A "$xs_tmp")" ] || fw_fail "left in the temporary folder: $(ls -A "$xs_tmp")"
as_nobody xscreensaver-command -exit >/dev/null 2>&1
echo PASS
