#!/bin/bash
# The real XScreenSaver daemon starts the installed fernwick on activation: the screen
# shows the clock of the faked local time as the render tool draws it; on deactivation
# the hack is gone within a second of the daemon's signal and has left nothing in its
# temporary folder. (The daemon's own steps before the signal took up to 3.5 s on a
# loaded machine: that time is logged, its limit is 10 s.)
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
set_up() { grep -q 'launched xscreensaver-systemd' "$FW_SESSION/xscreensaver.err"; }
settled() { set_up || ! kill -0 "$daemon"; }
fw_wait_until 60 settled
kill -0 "$daemon" 2>/dev/null || { wait "$daemon"; fw_fail "the daemon ended at its start, status $?"; }
set_up || fw_fail "the daemon did not set itself up within 60 s"
fw_wait_until 60 as_nobody xscreensaver-command -version || fw_fail "the daemon does not answer"
fw_log "the daemon answers"

as_nobody xscreensaver-command -activate >/dev/null || fw_fail "-activate failed"
# The daemon's helper names the process it started (env execs, so it is fernwick itself);
# a search by name could find another run's hack that init has not reaped yet.
started_pid() { sed -n "s|.*forked \"env .*$hack --root\" in pid \([0-9]*\).*|\1|p" "$FW_SESSION/xscreensaver.err"; }
running() { pid=$(started_pid | tail -1) && [ -n "$pid" ] && [ "$(readlink "/proc/$pid/exe")" = "$hack" ]; }
fw_wait_until 20 running || fw_fail "the daemon did not start fernwick"
fw_compare_shot root 1024x768 xscreensaver

as_nobody xscreensaver-command -deactivate >/dev/null || fw_fail "-deactivate failed"
asked=$(date +%s.%N)
# The daemon's helper logs the signal it sends; from then on the hack has a second.
killed() { grep -q "killing pid $pid " "$FW_SESSION/xscreensaver.err"; }
fw_wait_until 10 killed || fw_fail "the daemon did not signal fernwick within 10 s of -deactivate"
signalled=$(date +%s.%N)
since() { awk -v a="$1" -v n="$(date +%s.%N)" 'BEGIN { printf "%.2f", n - a }'; }
# Ended is a zombie too (its parent, which the daemon ends as well, may leave it to init):
# its exit status is then still on record, the last field of its stat line.
status=""
ended() {
  local stat
  stat=$(cat "/proc/$pid/stat" 2>/dev/null) || return 0
  [ "$(awk '{ print $1 }' <<<"${stat##*)}")" = Z ] || return 1
  status=${stat##* }
}
until ended; do
  awk -v s="$(since "$signalled")" 'BEGIN { exit !(s > 1) }' &&
    fw_fail "fernwick still runs a second after the daemon signalled it"
  sleep 0.05
done
fw_log "fernwick ended $(since "$signalled") s after the daemon's signal was seen, $(since "$asked") s after -deactivate"
# A wait status: 0 is exit code 0; anything else is another code or a signal.
[ -z "$status" ] || [ "$status" = 0 ] || fw_fail "fernwick ended with wait status $status"
[ -n "$status" ] || fw_log "fernwick was reaped before its status could be read"
[ -z "$(ls -A "$xs_tmp")" ] || fw_fail "left in the temporary folder: $(ls -A "$xs_tmp")"
as_nobody xscreensaver-command -exit >/dev/null 2>&1
echo PASS
